/*
 * Builds the content stream of one table page as PDF operators. columnWidths sizes the columns
 * from the texts' widths in the two Helvetica fonts. content draws the header fill, the grid lines
 * and the frame, then writes every cell's text through putCellText, which wraps, centres and clips
 * it. Coordinates are points from the page's bottom-left, with rows counted down from kTop. All
 * rows share one height, so wrapped lines taller than kRowHeight are cut by the cell's clip.
 */
#include "pdf_table_page.h"

#include "pdf_document_stream.h"
#include "pdf_font.h"

#include <algorithm>
#include <charconv>
#include <numeric>

namespace PdfTablePage {

namespace {

constexpr double kMargin = 16;
// The table spans the page between the left and right margins; kTop is the top edge of the header
// row.
constexpr double kTableWidth = PdfDocumentStream::kPageWidth - 2 * kMargin;
constexpr double kTop = PdfDocumentStream::kPageHeight - kMargin;
constexpr double kRowHeight = 30;
constexpr double kCellPadding = 4;
constexpr double kTextSize = 10;
constexpr double kLineHeight = 11.5;
constexpr double kRadius = 8;
constexpr double kKappa = 0.5523; // control point distance of a quarter circle drawn with one cubic curve

const QByteArray kGreen = "0 0.698 0.4196"; // #00B26B
const QByteArray kLineGrey = "0.8627 0.8627 0.8627"; // #DCDCDC

/** Appends a coordinate with at most two decimals and no trailing zeros. */
void putNumber(QByteArray &out, double v)
{
    char buffer[32];
    // Fixed notation with two decimals: 12.5 becomes "12.50" and is trimmed to "12.5", and 3
    // becomes "3.00" and is trimmed to "3".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
    if (error != std::errc()) {
        out += '0';
        return;
    }
    while (end > buffer && end[-1] == '0') {
        --end;
    }
    if (end > buffer && end[-1] == '.') {
        --end;
    }
    // A value such as -0.001 formats as "-0.00" and trims to "-0", which is written as "0"; an
    // empty result also gives "0".
    if (end == buffer || (end - buffer == 2 && buffer[0] == '-' && buffer[1] == '0')) {
        out += '0';
        return;
    }
    out.append(buffer, end - buffer);
}

/** Appends "x y ". */
void putPoint(QByteArray &out, double x, double y)
{
    putNumber(out, x);
    out += ' ';
    putNumber(out, y);
    out += ' ';
}

/** Appends a rectangle path with the given corners rounded (bottom-left at x, y). */
void putRoundedRect(QByteArray &out, double x, double y, double w, double h, bool roundTop, bool roundBottom)
{
    // A corner without rounding gets radius 0, so its curve is skipped and the straight edges meet
    // at the corner.
    const double rt = roundTop ? kRadius : 0;
    const double rb = roundBottom ? kRadius : 0;
    const double kt = rt * kKappa;
    const double kb = rb * kKappa;
    // The path starts just after the bottom-left corner and runs counterclockwise: bottom, right,
    // top and left edges. Each rounded corner is one cubic curve whose control points sit kKappa ×
    // radius from its ends.
    putPoint(out, x + rb, y);
    out += "m\n";
    putPoint(out, x + w - rb, y);
    out += "l\n";
    if (rb > 0) {
        putPoint(out, x + w - rb + kb, y);
        putPoint(out, x + w, y + rb - kb);
        putPoint(out, x + w, y + rb);
        out += "c\n";
    }
    putPoint(out, x + w, y + h - rt);
    out += "l\n";
    if (rt > 0) {
        putPoint(out, x + w, y + h - rt + kt);
        putPoint(out, x + w - rt + kt, y + h);
        putPoint(out, x + w - rt, y + h);
        out += "c\n";
    }
    putPoint(out, x + rt, y + h);
    out += "l\n";
    if (rt > 0) {
        putPoint(out, x + rt - kt, y + h);
        putPoint(out, x, y + h - rt + kt);
        putPoint(out, x, y + h - rt);
        out += "c\n";
    }
    putPoint(out, x, y + rb);
    out += "l\n";
    if (rb > 0) {
        putPoint(out, x, y + rb - kb);
        putPoint(out, x + rb - kb, y);
        putPoint(out, x + rb, y);
        out += "c\n";
    }
    out += "h\n";
}

/** Appends a PDF string literal. */
void putLiteral(QByteArray &out, const QByteArray &text)
{
    out += '(';
    for (const char c : text) {
        // Parentheses and backslashes are escaped so the literal ends only at its own closing
        // parenthesis; every other byte is copied unchanged.
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += ')';
}

struct Extent {
    double longest = 0;  // the whole text on one line
    double widestWord = 0;
};

// Measures the one-line width and the widest single word, the two limits that bound how wide a
// column needs to be for this text.
Extent extentOf(const QByteArray &text, const PdfFont &font)
{
    Extent e;
    e.longest = font.width(text, kTextSize);
    for (const QByteArray &word : text.split(' ')) {
        e.widestWord = std::max(e.widestWord, font.width(word, kTextSize));
    }
    return e;
}

/** Greedy line breaking at spaces. */
QList<QByteArray> wrap(const QByteArray &text, const PdfFont &font, double width)
{
    // Text that already fits stays as one line, even if it has repeated spaces.
    if (font.width(text, kTextSize) <= width) {
        return {text};
    }
    QList<QByteArray> lines;
    QByteArray line;
    for (const QByteArray &word : text.split(' ')) {
        // Consecutive spaces yield empty words, which are dropped.
        if (word.isEmpty()) {
            continue;
        }
        const QByteArray candidate = line.isEmpty() ? word : line + ' ' + word;
        // A word always goes onto an empty line even if it is wider than width, so no word is
        // lost; the overflow is clipped later.
        if (line.isEmpty() || font.width(candidate, kTextSize) <= width) {
            line = candidate;
        } else {
            lines << line;
            line = word;
        }
    }
    lines << line;
    return lines;
}

/** Appends one cell's text, clipped to the cell and centred in it. */
void putCellText(QByteArray &out, const QByteArray &text, const PdfFont &font, const char *fontName, double x,
                 double top, double width)
{
    if (text.isEmpty()) {
        return;
    }
    const double inner = width - 2 * kCellPadding;
    const QList<QByteArray> lines = wrap(text, font, inner);
    const double capHeight = font.ascent(kTextSize) - font.descent(kTextSize);
    const double block = static_cast<double>(lines.size() - 1) * kLineHeight + capHeight;
    // The block of lines is centred on the row's middle. With one line, block is the
    // ascent-to-descent height, and the first baseline sits one ascent below the block's top.
    double baseline = top - kRowHeight / 2 + block / 2 - font.ascent(kTextSize);
    out += "q ";
    // The clip rectangle is the whole cell, so text wider or taller than the cell is cut at its
    // edges.
    putPoint(out, x, top - kRowHeight);
    putPoint(out, width, kRowHeight);
    out += "re W n\nBT /";
    out += fontName;
    out += ' ';
    putNumber(out, kTextSize);
    out += " Tf\n";
    for (const QByteArray &line : lines) {
        const double lineWidth = font.width(line, kTextSize);
        out += "1 0 0 1 ";
        // A line wider than inner starts at the left padding instead of at a negative offset.
        putPoint(out, x + kCellPadding + std::max(0.0, (inner - lineWidth) / 2), baseline);
        out += "Tm ";
        putLiteral(out, line);
        out += " Tj\n";
        baseline -= kLineHeight;
    }
    out += "ET Q\n";
}

} // namespace

QList<double> columnWidths(const QList<QByteArray> &header, const QList<QList<QByteArray>> &rows)
{
    // Three widths per column, from roomy to tight: everything on one line; values on one line with the header
    // label wrapped; every text wrapped down to its widest word. The tightest that fits the page decides.
    const qsizetype n = header.size();
    QList<double> longest(n, 0);
    QList<double> valuesWhole(n, 0);
    QList<double> shortest(n, 0);
    for (qsizetype c = 0; c < n; ++c) {
        const Extent label = extentOf(header[c], PdfFont::helveticaBold());
        Extent values;
        for (const QList<QByteArray> &row : rows) {
            // Rows shorter than the header count as empty texts in the missing columns.
            const Extent e = extentOf(c < row.size() ? row[c] : QByteArray(), PdfFont::helvetica());
            values.longest = std::max(values.longest, e.longest);
            values.widestWord = std::max(values.widestWord, e.widestWord);
        }
        longest[c] = std::max(label.longest, values.longest) + 2 * kCellPadding;
        // This tier lets only the label wrap, so the label contributes its widest word.
        valuesWhole[c] = std::max(label.widestWord, values.longest) + 2 * kCellPadding;
        shortest[c] = std::max(label.widestWord, values.widestWord) + 2 * kCellPadding;
    }
    const auto sum = [](const QList<double> &list) { return std::accumulate(list.begin(), list.end(), 0.0); };
    // Between two tiers: the tighter one plus the same share of each column's difference to the roomier one.
    const auto between = [&](const QList<double> &tight, const QList<double> &roomy) {
        // spare is the room beyond the tight tier and wanted is the extra the roomy tier asks for,
        // so every column gets the same fraction of its difference. Example: tight sums to 500,
        // roomy to 600, table width 560: each column gets 60% of its difference, and the widths
        // sum to exactly 560.
        const double spare = kTableWidth - sum(tight);
        const double wanted = sum(roomy) - sum(tight);
        QList<double> widths(n, 0);
        for (qsizetype c = 0; c < n; ++c) {
            widths[c] = tight[c] + (wanted > 0 ? (roomy[c] - tight[c]) * spare / wanted : 0);
        }
        return widths;
    };
    QList<double> widths(n, 0);
    if (sum(longest) <= kTableWidth) {
        // Everything fits on one line: the table still spans the page, so the spare room is shared out.
        const double total = sum(longest);
        for (qsizetype c = 0; c < n; ++c) {
            // Columns are scaled up in proportion to their one-line widths; with no text at all,
            // total is 0 and the width is split evenly.
            widths[c] = total > 0 ? longest[c] * kTableWidth / total : kTableWidth / static_cast<double>(n);
        }
    } else if (sum(valuesWhole) <= kTableWidth) {
        widths = between(valuesWhole, longest);
    } else if (sum(shortest) <= kTableWidth) {
        widths = between(shortest, valuesWhole);
    } else {
        // Even the tightest tier overflows, so it is scaled down in proportion and some words get
        // clipped.
        const double total = sum(shortest);
        for (qsizetype c = 0; c < n; ++c) {
            widths[c] = shortest[c] * kTableWidth / total;
        }
    }
    return widths;
}

QByteArray content(const QList<QByteArray> &header, const QList<QList<QByteArray>> &rows)
{
    const QList<double> widths = columnWidths(header, rows);
    // The header row plus one row per data row.
    const double height = kRowHeight * static_cast<double>(rows.size() + 1);
    const double bottom = kTop - height;
    QByteArray out;
    // A rough size estimate to cut reallocations; it is not a limit.
    out.reserve(static_cast<qsizetype>(rows.size() + 1) * header.size() * 120 + 1024);

    // Header background, then the inner lines, then the frame over their ends.
    out += kGreen + " rg\n";
    putRoundedRect(out, kMargin, kTop - kRowHeight, kTableWidth, kRowHeight, true, false);
    out += "f\n" + kLineGrey + " RG 1 w\n";
    // These are horizontal lines at each row boundary below the header; r = rows.size() gives the
    // table's bottom edge, which the frame then covers.
    for (qsizetype r = 1; r <= rows.size(); ++r) {
        const double y = kTop - kRowHeight * static_cast<double>(r);
        putPoint(out, kMargin, y);
        out += "m ";
        putPoint(out, kMargin + kTableWidth, y);
        out += "l\n";
    }
    double x = kMargin;
    // Vertical lines are drawn only between columns; the outer sides come from the frame.
    for (qsizetype c = 0; c + 1 < widths.size(); ++c) {
        x += widths[c];
        putPoint(out, x, kTop);
        out += "m ";
        putPoint(out, x, bottom);
        out += "l\n";
    }
    out += "S\n" + kGreen + " RG\n";
    // The frame is stroked last so its rounded green outline covers the ends of the grey lines.
    putRoundedRect(out, kMargin, bottom, kTableWidth, height, true, true);
    out += "S\n";

    // Text is filled with the non-stroking colour: white for the header labels here, black for the
    // values below.
    out += "1 g\n";
    x = kMargin;
    for (qsizetype c = 0; c < header.size(); ++c) {
        // Header cells use the bold metrics with font resource F2; values below use the regular
        // metrics with F1.
        putCellText(out, header[c], PdfFont::helveticaBold(), "F2", x, kTop, widths[c]);
        x += widths[c];
    }
    out += "0 g\n";
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const double top = kTop - kRowHeight * static_cast<double>(r + 1);
        x = kMargin;
        for (qsizetype c = 0; c < header.size(); ++c) {
            // A row with fewer texts than header columns gets empty cells, which putCellText
            // skips.
            putCellText(out, c < rows[r].size() ? rows[r][c] : QByteArray(), PdfFont::helvetica(), "F1", x, top,
                        widths[c]);
            x += widths[c];
        }
    }
    return out;
}

} // namespace PdfTablePage
