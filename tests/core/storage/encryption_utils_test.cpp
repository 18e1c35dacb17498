#include "core/data/services/local_storage/encryption_utils.h"

#include <gtest/gtest.h>

TEST(EncryptionUtilsTest, HMACSHA256MatchesKnownDigests)
{
    // RFC 4231, test case 2.
    EXPECT_EQ(EncryptionUtils::HMACSHA256(QStringLiteral("what do ya want for nothing?"), QStringLiteral("Jefe")),
              QStringLiteral("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    // A non-ASCII key is signed as UTF-8 (digest from Python's hmac module).
    EXPECT_EQ(EncryptionUtils::HMACSHA256(QStringLiteral("1700000000000"), QStringLiteral("chave secreta ção")),
              QStringLiteral("a60d4a3ec43f989acef4ad9fea403691e74b4373a82c1d12617d6c5b04bbf1e7"));
}
