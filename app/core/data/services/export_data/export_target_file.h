#pragma once

#include <QString>

/**
 * The file an export becomes. The writer fills a temporary file beside the target, in the same folder (so the
 * final move is a rename on one file system), and `commit` moves it over the target once it is complete and on
 * disk: the target appears whole at the end, an existing one is replaced, and an export that fails or is dropped
 * leaves no file behind and an existing target untouched.
 */
class ExportTargetFile
{
public:
    explicit ExportTargetFile(QString targetPath);
    ~ExportTargetFile();

    ExportTargetFile(const ExportTargetFile &) = delete;
    ExportTargetFile &operator=(const ExportTargetFile &) = delete;

    /** Creates the empty temporary file. Throws FileSystemError when the folder cannot be written. */
    void create();

    /**
     * Flushes the finished temporary file to the disk and moves it over the target. Throws FileInUseError when
     * another program holds the target open, FileSystemError for any other failure (the temporary file is removed).
     */
    void commit();

    [[nodiscard]] const QString &targetPath() const { return m_target; }
    [[nodiscard]] const QString &temporaryPath() const { return m_temporary; }
    /** The folder of the target, where helper files of the writers belong too. */
    [[nodiscard]] QString folder() const;

private:
    void discard() noexcept;

    QString m_target;
    QString m_temporary;
    bool m_committed = false;
};
