/*
 * Credits the configured wallet account when a payment's status changes to "R". The update hook
 * compares the new status with the old one, asks ContaConfigurada for the account and posts one
 * credit built from the record's own fields.
 */
#include "finance/receber/CarteiraDigital.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/API.h"
#include "core/net/Sessao.h"
#include "finance/Lancamento.h"

namespace qv::finance {

TCarteiraDigital::TCarteiraDigital() : TClasseBase("TCarteiraDigital") {}

void TCarteiraDigital::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // A type already set by the caller is kept.
  if (GetCampo("TIPODOCUMENTO").AsString().empty()) SetCampo("TIPODOCUMENTO", "0");
}

std::int64_t TCarteiraDigital::ContaConfigurada() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPicPay);
  return cfg.PicPay().conta();
}

void TCarteiraDigital::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  // Saving a record that was already "R" stops here, so a later edit does not credit the account
  // twice.
  if (GetCampo("STATUS").AsString() != "R" || GetCampoOld("STATUS").AsString() == "R") return;
  const std::int64_t conta = ContaConfigurada();
  // Raised before Lanca, so without an account no credit is posted.
  if (conta == 0)
    qv::core::API::raiseException("Conta para Carteira Digital em PicPay não configurada.",
                                  "Favor realizar a configuração da Carteira Digital em \"configuração de módulo\"");
  Lancamento l;
  l.tipo = 'C';
  l.conta = conta;
  l.valor = GetCampo("VALRECEBIDO").AsCurrency();
  l.data = GetCampo("DATAREMESSA").AsDate();
  l.descricao = "REC. DE CarteiraDigital AUT: " + GetCampo("AUTORIZACAO").AsString();
  l.tipoDocumento = 'Y';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = GetCampo("CODPLANOCONTA").AsInt64();
  l.centroCusto = GetCampo("CODCENTROCUSTO").AsInt64();
  Lanca(l);
  ConsomeTransicao(*this);
}

}  // namespace qv::finance
