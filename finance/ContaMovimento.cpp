/*
 * Completes and checks a movement before its insert, and keeps the two halves of a transfer
 * together on delete. The insert hook may ask the user about a short balance, then stamps company
 * and user from the session, cuts the description and defaults ESTORNADO to "N". After a
 * transfer's movement is deleted, the delete hook looks up the other one and removes it by direct
 * SQL.
 */
#include "finance/ContaMovimento.h"

#include <QString>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "finance/Conta.h"
#include "platform/data/Utf8.h"
#include "platform/ui/UiService.h"

namespace qv::finance {

using qv::core::TComparacao;

const std::vector<TipoDocumentoMovimento>& TiposDocumentoMovimento() {
  static const std::vector<TipoDocumentoMovimento> tipos = {
      {'I', "Lançamento manual ou conciliação bancária", "0"},
      {'F', "Transferência entre contas", "débito: 0; crédito: o débito"},
      {'N', "Recebimento de título a receber", "o título"},
      {'T', "Pagamento de título a pagar", "o título"},
      {'C', "Recebimento de parcela de cartão", "o cartão"},
      {'Q', "Cheque a receber", "o cheque"},
      {'H', "Pagamento de cheque emitido", "o cheque"},
      {'O', "Pagamento de comissão", "0"},
      {'R', "Contribuição", "a contribuição"},
      {'Y', "Recebimento de carteira digital", "o recebível"},
      {'M', "Crédito pessoal manual", "o crédito"},
      {'P', "Devolução de produto", "a devolução"},
      {'D', "Recebimento de pedido, ordem de serviço ou consolidação de caixa", "o pedido, a ordem ou o caixa"},
      {'S', "Recebimento de consignação, transferência ou Pix", "o pedido ou a consignação"},
      {'A', "Transferências e Pix consolidados no fechamento de caixa", "o caixa"},
  };
  return tipos;
}

// Returns an entry of the static table, which stays valid for the whole run, or null for an
// unknown letter.
const TipoDocumentoMovimento* TipoDocumentoMovimentoPorLetra(char tipo) {
  for (const auto& t : TiposDocumentoMovimento())
    if (t.tipo == tipo) return &t;
  return nullptr;
}

TContaMovimento::TContaMovimento() : TClasseBase("TContaMovimento") {}

std::string TContaMovimento::DescricaoGravavel(std::string_view descricao) {
  return qv::data::utf8::Truncate(descricao, kTamanhoDescricao);
}

std::string TContaMovimento::DescricaoEstorno(std::string_view descricao) {
  // The suffix takes 10 of the 60 characters, so the base is cut to 50 first and the suffix always
  // survives whole.
  return qv::data::utf8::Truncate(descricao, kTamanhoDescricao - kSufixoEstorno.size()) + std::string(kSufixoEstorno);
}

void TContaMovimento::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // A transfer out of an account may leave it short only when the user says so. A reversal's
  // counter-movement (born reversed) moves no money of its own and is not asked about.
  if (GetCampo("TIPODOCUMENTO").AsString() == "F" && GetCampo("TIPO").AsString() == "D" &&
      GetCampo("ESTORNADO").AsString() != "S") {
    TConta origem;
    // A balance equal to the value raises no question, and neither does an account that cannot be
    // read.
    if (origem.Read(std::to_string(GetCampo("CODCONTA").AsInt64())) &&
        origem.GetCampo("SALDOATUAL").AsCurrency() < GetCampo("VALOR").AsCurrency()) {
      const bool prossegue = qv::ui::service().message(
          qv::ui::MessageKind::Question,
          QStringLiteral("Conta de origem com saldo inferior ao valor da transferência!\nDeseja prosseguir?"));
      if (!prossegue) throw qv::core::AppError("Transação abortada!", "Quorvane");
    }
  }
  // Without a session the caller's company and user stay as they are.
  if (const qv::core::ISessao* s = qv::core::Sessao()) {
    SetCampo("CODEMPRESA", qv::core::Variant(s->IDEmpresa()));
    SetCampo("CODUSUARIO", qv::core::Variant(s->IDUsuario()));
  }
  SetCampo("DESCRICAO", DescricaoGravavel(GetCampo("DESCRICAO").AsString()));
  if (GetCampo("ESTORNADO").AsString().empty()) SetCampo("ESTORNADO", "N");
}

void TContaMovimento::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  if (GetCampo("TIPODOCUMENTO").AsString() != "F") return;
  // The twin goes with it, by a plain delete: its own hook must not come back to this one.
  TContaMovimento gemeo;
  gemeo.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, "F");
  // The credit stores the debit's code, so the link is followed in opposite directions: for debit
  // 100 and credit 101 with CODDOCUMENTO 100, the credit finds CODIGO 100 and the debit finds
  // CODDOCUMENTO 100.
  if (GetCampo("TIPO").AsString() == "C") {
    gemeo.SetFiltro("CODIGO", qv::core::tcIgual, GetCampo("CODDOCUMENTO"));
  } else {
    gemeo.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, GetCampo("CODIGO"));
  }
  // A debit without a code would search for CODDOCUMENTO 0, the value that debits carry, and could
  // delete an unrelated one.
  if (GetCampo("CODIGO").AsInt64() <= 0 || !gemeo.Read()) return;
  qv::core::GatewaySQL().Executa(gemeo.MontaDelete(), NomeClasse());
}

}  // namespace qv::finance
