#pragma once
// TCarteiraDigital: a payment taken through a digital-wallet service (PicPay or Mercado Pago),
// owed by the service until received into the company's one wallet account.

#include <cstdint>
#include <functional>

#include "core/data/ClasseBase.h"

namespace qv::finance {

class TCarteiraDigital : public qv::core::TClasseBase {
 public:
  TCarteiraDigital();

  bool IncluindoManual() const { return incluindoManual_; }
  void SetIncluindoManual(bool v) { incluindoManual_ = v; }

  void AntesDeInserir() override;
  // "A" to "R" credits the configured wallet account; refused when none is configured.
  void DepoisDeAtualizar() override;

  // The wallet account of the logged company's configuration (section "PicPay", key "conta").
  static std::int64_t ContaConfigurada();

 private:
  bool incluindoManual_ = true;
};

}  // namespace qv::finance
