#pragma once

#include <QByteArray>
#include <QList>

/**
 * The content of one PDF page of an export: a table across the page width inside 16-point margins, framed by a
 * 1-point green box with corners of radius 8; a green header row with rounded upper corners and bold white labels;
 * 30-point rows; 1-point light grey lines between rows and columns; 10-point Helvetica text centred in each cell
 * with 4 points of room left and right. Columns take their widths from the page's own texts: each gets what its
 * longest text needs when they all fit, otherwise texts wrap at spaces (a word that still does not fit is clipped
 * at the cell's edge).
 */
namespace PdfTablePage {

/** Texts in WinAnsi encoding: the header labels, and per row one text per column (empty for an absent value). */
[[nodiscard]] QByteArray content(const QList<QByteArray> &header, const QList<QList<QByteArray>> &rows);

/** The column widths for these texts (exposed for the layout's own checks). */
[[nodiscard]] QList<double> columnWidths(const QList<QByteArray> &header, const QList<QList<QByteArray>> &rows);

} // namespace PdfTablePage
