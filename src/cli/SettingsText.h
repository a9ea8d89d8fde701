#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

class ParameterSet;

// What `info` and `read` print of a settings answer of 82 values: lines for
// a person, or JSON whose keys stay as documented in the manual page.
namespace SettingsText {

QString info(const QString& serial, const std::vector<std::uint8_t>& values);
QByteArray infoJson(const QString& serial, const std::vector<std::uint8_t>& values);

// `params` holds the effect's addresses, against which the assignments'
// targets are named.
QString settings(const QString& serial, const std::vector<std::uint8_t>& values,
                 const ParameterSet& params);
QByteArray settingsJson(const QString& serial, const std::vector<std::uint8_t>& values,
                        const ParameterSet& params);

} // namespace SettingsText
