#pragma once

#include <QByteArray>

#include <vector>

class QIODevice;

/**
 * A PDF written as it grows: every page goes to the device as soon as it is added, with its content deflated, and
 * only the byte offset of each object is kept for the cross-reference table at the end (16 bytes a page). The
 * pages use the two standard fonts Helvetica (/F1) and Helvetica-Bold (/F2).
 */
class PdfDocumentStream
{
public:
    /** A4 portrait, in points. */
    static constexpr double kPageWidth = 595.28;
    static constexpr double kPageHeight = 841.89;

    explicit PdfDocumentStream(QIODevice &out);

    /** Writes the header, the catalog and the shared resources. */
    void begin();
    /** Writes one page with the given content stream (uncompressed operators). */
    void addPage(const QByteArray &content);
    /** Writes the page tree, the cross-reference table and the trailer. */
    void finish();

    [[nodiscard]] int pageCount() const { return m_pages; }

private:
    void beginObject(int number);
    void write(const QByteArray &bytes);
    [[nodiscard]] int pageObject(int index) const { return kFirstPageObject + 2 * index; }

    // Fixed objects first; page i is object 6 + 2i and its content 7 + 2i, so the page tree can be written at the
    // end without remembering the pages.
    static constexpr int kCatalog = 1;
    static constexpr int kPageTree = 2;
    static constexpr int kRegularFont = 3;
    static constexpr int kBoldFont = 4;
    static constexpr int kResources = 5;
    static constexpr int kFirstPageObject = 6;

    QIODevice &m_out;
    qint64 m_offset = 0;
    std::vector<qint64> m_offsets; // by object number; 0 is the free head
    int m_pages = 0;
};
