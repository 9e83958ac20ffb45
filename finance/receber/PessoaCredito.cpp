/*
 * Keeps the account movements in step with manual credit lines, through the hooks that follow an
 * insert and an update, and cancels a line by pairing it with an opposite one. Cancela relies on
 * those hooks: saving the line as EXCLUIDO is what reverses a manual credit's movement. Insert and
 * reversal find each other by document kind 'M' and the line's CODIGO.
 */
#include "finance/receber/PessoaCredito.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/net/Sessao.h"
#include "finance/Estorno.h"
#include "finance/Lancamento.h"

namespace qv::finance {

using qv::data::Currency;

TPessoaCredito::TPessoaCredito() : TClasseBase("TPessoaCredito") {}

void TPessoaCredito::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  // The value test also stops the negated counter-entry of a positive credit from posting a
  // movement of its own.
  if (GetCampo("TIPODOCORIGEM").AsInt64() != kManual || GetCampo("VALOR").AsCurrency() <= 0) return;
  Lancamento l;
  l.tipo = 'C';
  // The three vCod members must be set on this same object before the insert, as they are read
  // only here.
  l.conta = vCodContaCreditoPessoalManual;
  l.valor = GetCampo("VALOR").AsCurrency();
  l.data = GetCampo("DATADOCORIGEM").AsDate();
  l.descricao = "CRÉD. PESSOAL MANUAL PARA: " + GetCampo("NOMEPESSOA").AsString();
  l.tipoDocumento = 'M';
  l.codDocumento = GetCampo("CODIGO").AsInt64();
  l.planoContas = vCodPlanoContaCreditoPessoalManual;
  l.centroCusto = vCodCentroCustoCreditoPessoalManual;
  Lanca(l);
}

void TPessoaCredito::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  if (GetCampo("TIPODOCORIGEM").AsInt64() != kManual || GetCampo("EXCLUIDO").AsString() != "S") return;
  TEstorno::EstornaMovimentosDocumento('M', GetCampo("CODIGO").AsInt64());
}

void TPessoaCredito::Cancela(int origemContraPartida) {
  const std::int64_t operacao = GetCampo("TIPOOPERACAO").AsInt64();
  const Currency valor = GetCampo("VALOR").AsCurrency();
  // Checked before the batch opens, so a refusal writes nothing. With 30 usable, a credit of 50
  // would leave -20 and is refused.
  if (operacao == 1 && GetCampo("CREDITOUSO").AsCurrency() - valor < 0)
    qv::core::API::raiseException("O título a ser estornando possui crédito de cliente gerado e utilizado.",
                                  "Não é possível estornar!");
  qv::core::NoLote("TPessoaCredito", [&] {
    SetCampo("EXCLUIDO", "S");
    Atualiza();
    TPessoaCredito contra;
    // Copied after EXCLUIDO was set, so the counter-entry carries "S" too.
    for (const auto& c : Campos())
      if (!c.Ligado(TabelaPropria())) contra.SetCampo(c.NomeCampo(), c.Valor());
    // Clears the copied key, which belongs to the original line.
    contra.SetCampo("CODIGO", qv::core::Variant::Null());
    contra.SetCampo("VALOR", -valor);
    contra.SetCampo("MAQUINA", qv::core::MaquinaLogada());
    contra.SetCampo("USUARIO", qv::core::UsuarioLogado());
    contra.SetCampo("TIPODOCORIGEM", origemContraPartida);
    contra.SetCampo("TIPOOPERACAO", operacao == 1 ? 2 : 1);
    contra.SetCampo("DATAHORAMOVIMENTO", qv::data::DateTime::Agora());
    contra.Insere();
  }, "Não foi possível cancelar o crédito.");
}

}  // namespace qv::finance
