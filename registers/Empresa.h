#pragma once
// TEmpresa: the company record with its CNAE activities and accountants read beside it, and
// TCnae, one activity of a company. A failed read of the details is an error of the read: the
// record is not handed over with lists left from before.

#include <memory>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"

namespace qv::registers {

using qv::core::TClasseBase;
using qv::core::TListaObjetos;

class TEmpresa : public TClasseBase {
 public:
  TEmpresa();

  // Nil when the company has none (or before the first read).
  std::unique_ptr<TListaObjetos> ListCnae;
  std::unique_ptr<TListaObjetos> ListContador;
  // The details as they stood when editing began (the company's own list, apart from the base's).
  TListaObjetos ItensOldEmpresa;

  // Raises when the details could not be read.
  bool Read(std::string_view v1 = {}, std::string_view v2 = {}, std::string_view v3 = {}) override;
  void DepoisDoRead() override;
  void preencheItensOld(std::string_view objetoitem, qv::data::DataSet& cds);
  // Hands over the old details of that class and appends one validated item per row; an invalid
  // row raises "Erro no preenchimento da Empresa" with its missing fields.
  void preencheItens(std::string_view objetoitem, qv::data::DataSet& cds);
  // A new company code from the company sequence, stored in CODIGO.
  std::int64_t RodaGenerator();

 private:
  std::string erroDetalhes_;
};

class TCnae : public TClasseBase {
 public:
  TCnae();
  // The logged company only when the caller did not choose one.
  void AntesDePesquisar() override;
};

}  // namespace qv::registers
