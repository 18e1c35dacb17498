#pragma once

#include "power_source.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <optional>

/** One status reading of the UPS, live or recorded. */
struct StatusModel {
    std::optional<qint64> id;
    double inputVoltage = 0;
    double outputVoltage = 0;
    int power = 0; // load, % of the rated power
    double frequency = 0;
    std::optional<double> batteryCharge; // estimated, %
    double batteryVoltage = 0;
    double temperature = 0;
    int status = 0; // the eight status bits, bit 7 first on the wire
    std::optional<QDateTime> createdAt;

    static constexpr int kGridFailureBit = 0x80;
    static constexpr int kStabilizerBit = 0x20;
    static constexpr int kFailureBit = 0x10;
    static constexpr int kTestBit = 0x04;
    static constexpr int kTurningOffBit = 0x02;
    static constexpr int kBeeperDisabledBit = 0x01;

    /** Reads a status reply that already has the status form. */
    [[nodiscard]] static StatusModel parse(const QString &reply);
    /** Reads a `status_history` row keyed by column name. */
    [[nodiscard]] static StatusModel fromSQLite(const QVariantMap &row);

    /** The export map: keys of `columns()`, `createdAt` as "dd/MM/yyyy HH:mm:ss" (must be present). */
    [[nodiscard]] QVariantMap toMap() const;
    /** The export columns in order, each with its header. */
    [[nodiscard]] static const QList<QPair<QString, QString>> &columns();

    [[nodiscard]] StatusModel copyWith(std::optional<double> battery, std::optional<QDateTime> createdAtValue = {},
                                       std::optional<qint64> idValue = {}) const;

    [[nodiscard]] bool gridFailure() const { return status & kGridFailureBit; }
    [[nodiscard]] bool isStabilizerActive() const { return status & kStabilizerBit; }
    [[nodiscard]] bool hasFailure() const { return status & kFailureBit; }
    [[nodiscard]] bool isTestInProgress() const { return status & kTestBit; }
    [[nodiscard]] bool isTurningOff() const { return status & kTurningOffBit; }
    [[nodiscard]] PowerSource powerSource() const;

    bool operator==(const StatusModel &) const = default;
};

/** The battery rating: the nominal battery voltage (12 for one 12 V block, 24 for two, …). */
struct SpecsModel {
    double batteryVoltage = 0;

    /** Reads the rating line out of a reply; none without a well-formed "#BVOLT" line. */
    [[nodiscard]] static std::optional<SpecsModel> parse(const QString &reply);

    bool operator==(const SpecsModel &) const = default;
};
