#pragma once

/** The Sentrex settings, all in the protected store. */
namespace SentrexKeys {
inline constexpr auto enabled = "is_sentrex_enabled_key";
inline constexpr auto domain = "sentrex_domain_key";
inline constexpr auto accessKey = "sentrex_access_key";
/** Signs requests; never sent. */
inline constexpr auto secretKey = "sentrex_secret_key";
inline constexpr auto trigger = "sentrex_trigger_key";
inline constexpr auto source = "sentrex_source_key";
/** Present only while the connection is started. */
inline constexpr auto token = "sentrex_token_key";
/** The result code of every successful answer. */
inline constexpr int success = 1000;
} // namespace SentrexKeys
