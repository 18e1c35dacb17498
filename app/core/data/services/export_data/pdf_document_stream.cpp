/*
 * Writes a PDF straight to a device as the pages arrive. `begin`, then `addPage` any number of
 * times, then `finish` is the required order. `write` counts the bytes it sends, and `beginObject`
 * records that count as each object's offset. `begin` writes the fixed objects 1 and 3 to 5. Each
 * page adds two objects, and `finish` writes the page tree (object 2) last, then the
 * cross-reference table built from the recorded offsets.
 */
#include "pdf_document_stream.h"

#include "pdf_font.h"

#include "core/models/errors.h"

#include <QIODevice>

#include <algorithm>

namespace {
QByteArray reference(int object)
{
    // An indirect reference, always to generation 0.
    return QByteArray::number(object) + " 0 R";
}

QByteArray fontObject(const PdfFont &font)
{
    // A standard font by name, not embedded, so the text bytes must be in WinAnsi encoding.
    return "<< /Type /Font /Subtype /Type1 /BaseFont /" + font.baseFont() + " /Encoding /WinAnsiEncoding >>";
}
} // namespace

// Slots 0 to 5 start at zero; slot 2 is filled only by `finish`.
PdfDocumentStream::PdfDocumentStream(QIODevice &out) : m_out(out), m_offsets(kFirstPageObject, 0) {}

void PdfDocumentStream::write(const QByteArray &bytes)
{
    // A short write throws before the count moves, so every recorded offset matches the bytes on
    // the device.
    if (m_out.write(bytes) != bytes.size()) {
        throw IoError(QStringLiteral("cannot write the PDF: %1").arg(m_out.errorString()));
    }
    m_offset += bytes.size();
}

void PdfDocumentStream::beginObject(int number)
{
    if (static_cast<std::size_t>(number) >= m_offsets.size()) {
        // Page objects extend the table: the first page (object 6) grows it to 7 slots and its
        // content (object 7) to 8.
        m_offsets.resize(number + 1, 0);
    }
    // The offset recorded is that of the "N 0 obj" line, which is the position the cross-reference
    // table must point to.
    m_offsets[number] = m_offset;
    write(QByteArray::number(number) + " 0 obj\n");
}

void PdfDocumentStream::begin()
{
    // The comment of high bytes tells transfer programs that the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    beginObject(kCatalog);
    // The catalog refers to the page tree before the tree exists; the cross-reference table
    // resolves it later.
    write("<< /Type /Catalog /Pages " + reference(kPageTree) + " >>\nendobj\n");
    beginObject(kRegularFont);
    write(fontObject(PdfFont::helvetica()) + "\nendobj\n");
    beginObject(kBoldFont);
    write(fontObject(PdfFont::helveticaBold()) + "\nendobj\n");
    beginObject(kResources);
    write("<< /Font << /F1 " + reference(kRegularFont) + " /F2 " + reference(kBoldFont) + " >> >>\nendobj\n");
}

void PdfDocumentStream::addPage(const QByteArray &content)
{
    // The third page (m_pages 2) is object 10, and its content is object 11.
    const int page = pageObject(m_pages);
    const int contents = page + 1;
    beginObject(page);
    // The media box repeats `kPageWidth` and `kPageHeight`.
    write("<< /Type /Page /Parent " + reference(kPageTree) + " /MediaBox [0 0 595.28 841.89] /Resources "
          + reference(kResources) + " /Contents " + reference(contents) + " >>\nendobj\n");
    // qCompress gives a zlib stream (what /FlateDecode reads) behind a 4-byte length of its own.
    const QByteArray deflated = qCompress(content).mid(4);
    beginObject(contents);
    // The length given is the deflated size, the exact number of bytes between "stream" and
    // "endstream".
    write("<< /Length " + QByteArray::number(deflated.size()) + " /Filter /FlateDecode >>\nstream\n");
    write(deflated);
    write("\nendstream\nendobj\n");
    // Counted only after both objects are written, so a throw leaves the count unchanged.
    ++m_pages;
}

void PdfDocumentStream::finish()
{
    beginObject(kPageTree);
    // With no pages added, this writes a count of 0 and an empty kids array.
    write("<< /Type /Pages /Count " + QByteArray::number(m_pages) + " /Kids [");
    QByteArray kids;
    for (int i = 0; i < m_pages; ++i) {
        // Starts a new line before every 16th reference; the buffer is flushed past 64 KiB, so
        // memory stays bounded for any page count.
        kids += (i % 16 == 0 ? "\n" : " ") + reference(pageObject(i));
        if (kids.size() > 64 * 1024) {
            write(kids);
            kids.clear();
        }
    }
    write(kids + "\n] >>\nendobj\n");

    // Taken before "xref" is written, because `startxref` must give the offset of that keyword.
    const qint64 xref = m_offset;
    const int objects = static_cast<int>(m_offsets.size());
    // The size counts slot 0, so 3 pages give 6 + 6 = 12 entries.
    write("xref\n0 " + QByteArray::number(objects) + "\n0000000000 65535 f \n");
    QByteArray table;
    for (int i = 1; i < objects; ++i) {
        // Each entry is exactly 20 bytes: ten digits, a space, five digits, a space, "n", a space
        // and a newline.
        table += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
        if (table.size() > 64 * 1024) {
            write(table);
            table.clear();
        }
    }
    // Flushes whatever remains after the last 64 KiB chunk.
    write(table);
    write("trailer\n<< /Size " + QByteArray::number(objects) + " /Root " + reference(kCatalog) + " >>\nstartxref\n"
          + QByteArray::number(xref) + "\n%%EOF\n");
}
