// The settings store: application "Vemora", section "start", six keys.
#include "ui/Settings.h"

#include <QSettings>

namespace vemora {

bool truthOf(const QString& text, bool def)
{
    // The text is trimmed and then compared without regard to case, so " true " reads as true and
    // " FALSE" as false.
    const QString t = text.trimmed();
    if (t.compare("True", Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare("False", Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    // Any other text counts as a number: "2" or "-0.5" gives true, "0" or "0.0" gives false, and
    // text that is not a number, such as "yes", gives def.
    const double v = t.toDouble(&ok);
    return ok ? v != 0 : def;
}

int numberOf(const QString& text, int def)
{
    bool ok = false;
    // Surrounding blanks are ignored, so " 7 " gives 7; "7.5" or an empty text fails toInt and
    // gives def.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}

bool SettingsStore::readTruth(const QString& key, bool def) const
{
    // The default is passed as text in the same form writeTruth stores, so an absent key reads
    // back through truthOf as def.
    return truthOf(GetSetting(key, def ? "True" : "False"), def);
}

int SettingsStore::readNumber(const QString& key, int def) const
{
    return numberOf(GetSetting(key, QString::number(def)), def);
}

QSettingsStore::QSettingsStore() : settings_(std::make_unique<QSettings>("Vemora", "Vemora")) {}

QSettingsStore::QSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
}

QSettingsStore::~QSettingsStore() = default;

QString QSettingsStore::GetSetting(const QString& key, const QString& def) const
{
    // Plain keys live under the group "start", so the key "leng" is stored as "start/leng".
    return settings_->value("start/" + key, def).toString();
}

void QSettingsStore::SaveSetting(const QString& key, const QString& value)
{
    settings_->setValue("start/" + key, value);
    // sync writes the change to storage before returning, so another store opened on the same
    // settings sees it.
    settings_->sync();
}

QString QSettingsStore::groupSetting(const QString& group, const QString& key, const QString& def) const
{
    return settings_->value(group + '/' + key, def).toString();
}

void QSettingsStore::saveGroupSetting(const QString& group, const QString& key, const QString& value)
{
    settings_->setValue(group + '/' + key, value);
    settings_->sync();
}

QString MemorySettingsStore::GetSetting(const QString& key, const QString& def) const
{
    auto it = values_.find(key);
    // Plain keys are kept here without any "start/" prefix, and group keys as "group/key", all in
    // one map.
    return it == values_.end() ? def : it->second;
}

} // namespace vemora
