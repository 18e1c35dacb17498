#pragma once

#include "base_http_service.h"

#include "core/data/services/local_storage/i_storage_observer.h"

#include <memory>

class LocalStorage;

/**
 * The Sentrex client: "http://" + stored domain + ":80/ecos/api/v1.1", following "sentrex_domain_key" live,
 * with the stored token on every request and transport failures in the two kinds the Sentrex services map.
 */
class SentrexHttpDecorator final : public BaseHttpService, public IStorageObserver
{
    Q_OBJECT

public:
    static constexpr auto domainKey = "sentrex_domain_key";
    static constexpr auto tokenKey = "sentrex_token_key";
    static constexpr auto refusedMessage = "The remote computer refused the network connection";

    /** `port` is the peer's; only tests pick another one. */
    explicit SentrexHttpDecorator(std::shared_ptr<LocalStorage> secureStorage, int port = 80,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                  QObject *parent = nullptr);
    ~SentrexHttpDecorator() override;

    void onUpdate(const QString &key, const QVariant &value) override;

    [[nodiscard]] const QString &domain() const { return m_domain; }

protected:
    [[nodiscard]] QCoro::Task<QNetworkRequest> prepare(QNetworkRequest request) override;
    [[noreturn]] void mapError(std::exception_ptr error) override;

private:
    QCoro::Task<> loadDomain();
    void applyDomain(const QString &domain);

    std::shared_ptr<LocalStorage> m_storage;
    int m_port;
    QString m_domain;
};
