#pragma once

#include <gtest/gtest.h>

#include <QHash>
#include <QString>

#include "formatting/FormatterHooks.h"
#include "platform/Localization.h"

// Tests switch words and week settings freely; every test starts and ends with English and
// no installed hooks, as the test main pins them.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset() {
        platform::Localization::setLanguage(QStringLiteral("en"));
        FormatterHooks::instance().reset();
    }

    // A table that names the language and otherwise falls back to the English words.
    static void useRulesOf(const char* language, QHash<QString, QString> words = {}) {
        words.insert(QStringLiteral("Languages.kLanguage"), QString::fromUtf8(language));
        platform::Localization::setTable(words);
    }
    static void useShipped(const char* code) {
        platform::Localization::setLanguage(QString::fromLatin1(code));
    }
};

inline std::string s(const QString& q) {
    return q.toStdString();
}
