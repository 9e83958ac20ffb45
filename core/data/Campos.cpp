#include "core/data/Campos.h"

namespace qv::core {

const std::shared_ptr<TCampos::Atributos>& TCampos::Vazios() {
  static const auto vazios = std::make_shared<Atributos>();
  return vazios;
}

TCampos::TCampos() : d_(Vazios()) {}

TCampos::TCampos(TCampos&& o) noexcept
    : d_(o.d_),
      valorCampoLigacao_(std::move(o.valorCampoLigacao_)),
      valor_(std::move(o.valor_)),
      valorOld_(std::move(o.valorOld_)),
      alterado_(o.alterado_) {}

TCampos& TCampos::operator=(TCampos&& o) noexcept {
  d_ = o.d_;
  valorCampoLigacao_ = std::move(o.valorCampoLigacao_);
  valor_ = std::move(o.valor_);
  valorOld_ = std::move(o.valorOld_);
  alterado_ = o.alterado_;
  return *this;
}

TCampos::Atributos& TCampos::Proprio() {
  // Only this descriptor holds its attributes when the count is one; no other thread can take a
  // new share of them except by copying this very descriptor.
  if (d_.use_count() != 1) d_ = std::make_shared<Atributos>(*d_);
  return *d_;
}

}  // namespace qv::core
