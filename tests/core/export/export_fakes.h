#pragma once

#include "core/data/services/export_data/export_data_service.h"
#include "core/data/services/export_data/row_stream.h"
#include "core/data/services/export_data/save_file_dialog.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <coroutine>
#include <deque>
#include <stdexcept>
#include <typeinfo>
#include <utility>

/** A point where a coroutine waits until the test lets it go on. */
class Gate
{
public:
    auto wait()
    {
        struct Awaiter {
            Gate &gate;
            bool await_ready() const noexcept { return gate.m_open; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { gate.m_waiting = handle; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    void open()
    {
        m_open = true;
        if (auto waiting = std::exchange(m_waiting, {})) {
            waiting.resume();
        }
    }

    [[nodiscard]] bool isWaiting() const { return static_cast<bool>(m_waiting); }

private:
    bool m_open = false;
    std::coroutine_handle<> m_waiting;
};

/** Delivers the given pages; optionally waits at a gate before a page, or fails instead of delivering one. */
class FakeRowStream final : public RowStream
{
public:
    explicit FakeRowStream(QList<RowPage> pages) : m_pages(std::move(pages)) {}

    Gate *gateBefore = nullptr;
    int gatedPage = -1;
    int failingPage = -1; // a loader failure instead of this page
    int pulls = 0;

    QCoro::Task<std::optional<RowPage>> next() override
    {
        const int page = pulls++;
        if (page == gatedPage && gateBefore) {
            co_await gateBefore->wait();
        }
        if (page == failingPage) {
            throw std::runtime_error("database is locked");
        }
        if (page >= m_pages.size()) {
            co_return std::nullopt;
        }
        co_return m_pages[page];
    }

private:
    QList<RowPage> m_pages;
};

/** Answers the save dialogs from a queue and remembers what they showed. */
class FakeSaveFileDialog final : public SaveFileDialog
{
public:
    std::deque<std::optional<QString>> answers;
    QList<SaveFileRequest> requests;
    Gate *gate = nullptr; // when set, the dialog stays open until it opens

    QCoro::Task<std::optional<QString>> askSavePath(SaveFileRequest request) override
    {
        requests << request;
        if (gate) {
            co_await gate->wait();
        }
        std::optional<QString> answer = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) {
            answers.pop_front();
        }
        co_return answer;
    }
};

/** What an export service announced, in order: "exporting", "success <path>" or the error's class name. */
class NoticeRecorder
{
public:
    explicit NoticeRecorder(ExportDataService &service)
    {
        QObject::connect(&service, &ExportDataService::notified, &m_context,
                         [this](const ExportDataNotificationType &notice) {
                             notices << notice;
                             if (notice.status == ExportingStatus::exporting) {
                                 log << QStringLiteral("exporting");
                             } else {
                                 log << QStringLiteral("success ") + notice.path.value_or(QString());
                             }
                         });
        QObject::connect(&service, &ExportDataService::failed, &m_context,
                         [this](std::shared_ptr<const ExportingException> error) {
                             errors << error;
                             log << kindOf(*error);
                         });
    }

    static QString kindOf(const ExportingException &error)
    {
        if (dynamic_cast<const ConcurrentExportError *>(&error)) {
            return QStringLiteral("ConcurrentExportError");
        }
        if (dynamic_cast<const NoDataToExportError *>(&error)) {
            return QStringLiteral("NoDataToExportError");
        }
        if (dynamic_cast<const FileInUseError *>(&error)) {
            return QStringLiteral("FileInUseError");
        }
        return QStringLiteral("ExportingError");
    }

    QStringList log;
    QList<ExportDataNotificationType> notices;
    QList<std::shared_ptr<const ExportingException>> errors;

private:
    QObject m_context;
};

/** Runs a command-line tool and returns its output; a test fails when the tool is missing or fails. */
inline QByteArray runTool(const QString &program, const QStringList &arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        ADD_FAILURE() << program.toStdString() << " is missing (scripts/install-deps installs it)";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    }
    return process.readAllStandardOutput();
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** Every entry of a folder, hidden ones included (a leftover temporary file must show). */
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
