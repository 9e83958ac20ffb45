#pragma once
// Conversions at the Qt boundary: UTF-8 std::string and the core's dates to Qt's types and back.

#include <QDate>
#include <QString>
#include <QTime>

#include <string>
#include <string_view>

#include "core/base/Tipos.h"

namespace qv::core::gui {

inline QString QStr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string StdStr(const QString& s) { return s.toStdString(); }

// The zero date maps to an invalid QDate and back.
inline QDate ParaQDate(const Date& d) { return d.IsZero() ? QDate() : QDate(d.Ano(), d.Mes(), d.Dia()); }
inline Date DeQDate(const QDate& d) { return d.isValid() ? Date(d.year(), d.month(), d.day()) : Date(); }
inline QTime ParaQTime(const Time& t) { return QTime(t.Hora(), t.Minuto(), t.Segundo(), t.Milissegundo()); }
inline Time DeQTime(const QTime& t) {
  return t.isValid() ? Time(t.hour(), t.minute(), t.second(), t.msec()) : Time();
}

}  // namespace qv::core::gui
