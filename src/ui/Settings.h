// The settings store: application "Vemora", section "start", six keys.
#pragma once

#include <QString>

#include <map>
#include <memory>

#include "state/Language.h"

class QSettings;

namespace vemora {

namespace Keys {
inline const QString Leng = QStringLiteral("leng");
inline const QString LengDialog = QStringLiteral("LengDialog");
inline const QString NumberKros = QStringLiteral("number kros");
inline const QString XyAbsolute = QStringLiteral("x*y Absolute");
inline const QString XyRelative = QStringLiteral("x*y Relative");
inline const QString Icon = QStringLiteral("Icon");
// The board's zoom in percent, or "fit"; in group ViewGroup, apart from the six keys of "start".
inline const QString ViewGroup = QStringLiteral("view");
inline const QString Zoom = QStringLiteral("zoom");
// The play aids, "true" or "false", in group PlayGroup.
inline const QString PlayGroup = QStringLiteral("play");
inline const QString UndoAll = QStringLiteral("undoAll");
inline const QString Mistakes = QStringLiteral("mistakes");
inline const QString Finished = QStringLiteral("finished");
} // namespace Keys

// Every value is a text; a write takes effect at once.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `def` when the key is absent.
    virtual QString GetSetting(const QString& key, const QString& def) const = 0;
    virtual void SaveSetting(const QString& key, const QString& value) = 0;
    // A key of another group than "start".
    virtual QString groupSetting(const QString& group, const QString& key, const QString& def) const = 0;
    virtual void saveGroupSetting(const QString& group, const QString& key, const QString& value) = 0;

    // "True" or a non-zero number reads as true, "False" or 0 as false; anything else
    // (edited from outside) gives the default.
    bool readTruth(const QString& key, bool def) const;
    // A whole number, or the default when the text is not one.
    int readNumber(const QString& key, int def) const;
    void writeTruth(const QString& key, bool value) { SaveSetting(key, value ? "True" : "False"); }
    void writeNumber(const QString& key, int value) { SaveSetting(key, QString::number(value)); }
    // The player's language (key Leng) as its number: English when none is stored or the text is
    // not a number; any other number is kept as it is.
    Language readLanguage() const
    {
        return languageFromNumber(readNumber(Keys::Leng, languageNumber(Language::English)));
    }
    void writeLanguage(Language language) { writeNumber(Keys::Leng, languageNumber(language)); }
};

// Truth and number readings of a stored text, shared by the store and its tests.
bool truthOf(const QString& text, bool def);
int numberOf(const QString& text, int def);

// The per-user store of the desktop: organisation and application "Vemora", group "start".
// Tests give a file of their own.
class QSettingsStore final : public SettingsStore {
public:
    QSettingsStore();
    explicit QSettingsStore(const QString& iniFile);
    ~QSettingsStore() override;
    QString GetSetting(const QString& key, const QString& def) const override;
    void SaveSetting(const QString& key, const QString& value) override;
    QString groupSetting(const QString& group, const QString& key, const QString& def) const override;
    void saveGroupSetting(const QString& group, const QString& key, const QString& value) override;

private:
    std::unique_ptr<QSettings> settings_;
};

// A store in memory, for benchmarks.
class MemorySettingsStore final : public SettingsStore {
public:
    QString GetSetting(const QString& key, const QString& def) const override;
    void SaveSetting(const QString& key, const QString& value) override { values_[key] = value; }
    QString groupSetting(const QString& group, const QString& key, const QString& def) const override
    {
        return GetSetting(group + '/' + key, def);
    }
    void saveGroupSetting(const QString& group, const QString& key, const QString& value) override
    {
        values_[group + '/' + key] = value;
    }
    const std::map<QString, QString>& values() const { return values_; }

private:
    std::map<QString, QString> values_;
};

} // namespace vemora
