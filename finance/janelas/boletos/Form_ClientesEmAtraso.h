#pragma once
// The warning before charging customers that still have slips past their due date.
#include <cstdint>
#include <vector>

#include <QDialog>

#include "core/data/ClasseBase.h"

class QTableWidget;

namespace qv::finance::boletos {

// Lists the overdue slips; "Continuar" goes on, "Cancelar", Esc or the title bar stop.
class TFormClientesEmAtraso : public QDialog {
  Q_OBJECT
 public:
  explicit TFormClientesEmAtraso(const qv::core::TListaObjetos& boletos, QWidget* parent = nullptr);
  QTableWidget* Grade() const { return grade_; }

 private:
  QTableWidget* grade_ = nullptr;
};

struct TExibeAvisoClientesEmAtraso {
  // True to go on: no client given, none overdue, or the user chose "Continuar".
  static bool execute(const std::vector<std::int64_t>& pCodigoClientes);
};

}  // namespace qv::finance::boletos
