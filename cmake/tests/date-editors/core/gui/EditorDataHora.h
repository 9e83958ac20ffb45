// The house's editors: the one place that derives from Qt's.
#include <QDateEdit>
template <class QtEditor>
class EditorTemporal : public QtEditor {};
class DateEdit : public EditorTemporal<QDateEdit> {};
class Outro : public QTimeEdit {};
