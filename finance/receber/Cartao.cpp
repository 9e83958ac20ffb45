/*
 * Splits card sales into instalments and keeps the account movements in step with each card's
 * status. There are two ways to split: inserting a card marked as manual saves the other
 * instalments along with it, while GeraParcelasCartao only builds them in memory or in a dataset
 * and leaves the saving to the caller. Receiving a card posts a credit through DepoisDeAtualizar,
 * and Estornar undoes it through the same hook by changing the status.
 */
#include "finance/receber/Cartao.h"

#include <string>

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "finance/Estorno.h"
#include "finance/Lancamento.h"
#include "finance/receber/Parcelamento.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"

namespace qv::finance {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;

TAdministradora::TAdministradora() : TClasseBase("TAdministradora") {}

TCartao::TCartao() : TClasseBase("TCartao") {}

namespace {

// The administrator's days between instalments; 0 when it does not exist.
std::int64_t DiasPagamento(std::int64_t administradora, TAdministradora* lida = nullptr) {
  TAdministradora adm;
  TAdministradora& a = lida ? *lida : adm;
  if (administradora <= 0 || !a.Read(std::to_string(administradora)) || a.GetCampo("CODIGO").AsInt64() <= 0) return 0;
  return a.GetCampo("DIASPAGAMENTO").AsInt64();
}

// Copies the key as well, so the caller must set CODIGO afterwards.
void Copia(const qv::core::TClasseBase& de, qv::core::TClasseBase& para) {
  for (const auto& c : de.Campos()) para.SetCampo(c.NomeCampo(), c.Valor());
}

}  // namespace

void TCartao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  // The instalments DivideManual inserts come through this hook too; with the flag off they stop
  // here instead of being divided again.
  if (!incluindoManual_) return;
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("STATUS", "A");
  DivideManual();
}

// Turns the card being inserted into the last instalment and inserts the ones before it. For 3
// instalments 30 days apart, 1/3 keeps the original BOMPARA, 2/3 falls 30 days later, and this
// object is saved as 3/3, 60 days later.
void TCartao::DivideManual() {
  const int q = qv::text::Estreito<int>(GetCampo("QUANTIDADEPARCELA").AsInt64(), "QUANTIDADEPARCELA");
  if (q <= 1) {
    SetCampo("PARCELA", 1);
    return;
  }
  const auto dias = qv::text::Estreito<int>(DiasPagamento(GetCampo("CODADMINISTRADORA").AsInt64()), "Dias de pagamento");
  // The full value is divided before VALOR is overwritten with the last share below.
  const auto valores = receber::DivideEmParcelas(GetCampo("VALOR").AsCurrency(), q);
  Date bomPara = GetCampo("BOMPARA").AsDate();
  for (int k = 1; k < q; ++k) {
    TCartao parcela;
    parcela.SetIncluindoManual(false);
    for (const char* p : {"CODADMINISTRADORA", "DATAMOVIMENTO", "QUANTIDADEPARCELA", "DOCUMENTO", "AUTORIZACAO",
                          "NUMERODOCUMENTO", "TIPODOCUMENTO"})
      parcela.SetCampo(p, GetCampo(p));
    parcela.SetCampo("PARCELA", k);
    parcela.SetCampo("VALOR", valores[static_cast<std::size_t>(k - 1)]);
    parcela.SetCampo("STATUS", "A");
    parcela.SetCampo("BOMPARA", bomPara);
    parcela.Insere();
    bomPara = bomPara.AddDias(dias);
  }
  SetCampo("VALOR", valores.back());
  SetCampo("PARCELA", q);
  SetCampo("BOMPARA", bomPara);
}

void TCartao::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  const std::string status = GetCampo("STATUS").AsString();
  const std::string antes = GetCampoOld("STATUS").AsString();
  const std::int64_t codigo = GetCampo("CODIGO").AsInt64();
  // Only the change of status moves money: from open to received posts the credit, from received
  // to written off reverses it, and saving a received card again or writing off an open one posts
  // nothing.
  if (status == "R" && antes != "R") {
    Lancamento l;
    l.tipo = 'C';
    l.conta = GetCampo("CONTA").AsInt64();
    l.valor = GetCampo("VALRECEBIDO").AsCurrency();
    l.data = GetCampo("DATAREMESSA").AsDate();
    l.descricao = "REC. DE CARTÃO AUT: " + GetCampo("AUTORIZACAO").AsString() +
                  " - PARC: " + std::to_string(GetCampo("PARCELA").AsInt64()) + "/" +
                  std::to_string(GetCampo("QUANTIDADEPARCELA").AsInt64()) +
                  " - ADM: " + GetCampo("NOMEADMINISTRADORA").AsString();
    // This 'C' is the document type, unlike the 'C' of tipo above, which makes the movement a
    // credit. Together with the card's key it is what the reversal below uses to find the
    // movement, so both places must agree.
    l.tipoDocumento = 'C';
    l.codDocumento = codigo;
    l.planoContas = GetCampo("CODPLANOCONTA").AsInt64();
    l.centroCusto = GetCampo("CODCENTROCUSTO").AsInt64();
    if (l.conta.AsInt64() <= 0) {
      // The joined account is missing when the card was filled by hand: the administrator's own.
      TAdministradora adm;
      // Called for the administrator it loads; the days it returns are not needed.
      DiasPagamento(GetCampo("CODADMINISTRADORA").AsInt64(), &adm);
      l.conta = adm.GetCampo("CONTA").AsInt64();
    }
    Lanca(l);
  } else if (status == "B" && antes == "R") {
    TEstorno::EstornaMovimentosDocumento('C', codigo);
  }
  ConsomeTransicao(*this);
}

// Saving is what triggers the reversal: DepoisDeAtualizar sees 'B' after 'R' and reverses the
// card's movements. A card that was still open is only written off.
void TCartao::Estornar() {
  SetCampo("STATUS", "B");
  SetCampo("MOTIVOBAIXA", "Estorno");
  SetCampo("VALRECEBIDO", Currency());
  SetCampo("DATAREMESSA", Date::Hoje());
  Atualiza();
}

void TCartao::ExcluiCartoesPorCodigo(const std::vector<std::int64_t>& codigos) {
  if (codigos.empty()) return;
  std::vector<Variant> lista(codigos.begin(), codigos.end());
  const std::string in = qv::core::TFiltro::GeraArrayFiltro(lista, qv::core::ftInteger).Texto();
  const std::string empresa = std::to_string(qv::core::EmpresaLogada());
  TCartao c;
  // One received or written-off card refuses the whole list, and a null status counts as open.
  const Variant fechados = qv::core::GatewaySQL().ValorImediato(
      c.ConverteClasseToSQL("SELECT COUNT(*) FROM TCartao WHERE TCartao.CODIGO IN " + in +
                            " AND TCartao.CODEMPRESA = " + empresa + " AND COALESCE( TCartao.STATUS , 'A' ) <> 'A'"),
      "TCartao");
  if (fechados.AsInt64() > 0)
    throw qv::core::AppError("Somente cartões em aberto podem ser excluídos.",
                             "Estorne ou baixe os cartões recebidos pelo Recebimento em Cartões.");
  // Checks the status again, so a card received after the count is not deleted.
  qv::core::GatewaySQL().Executa(
      c.ConverteClasseToSQL("DELETE FROM TCartao WHERE TCartao.CODIGO IN " + in + " AND TCartao.CODEMPRESA = " +
                            empresa + " AND COALESCE( TCartao.STATUS , 'A' ) = 'A'"),
      "TCartao");
}

// Returns the instalments without saving them, but also changes `cartao`: it receives the
// administrator's name and external code and, when it has no BOMPARA, today plus the
// administrator's days.
std::vector<std::shared_ptr<TCartao>> TCartao::GeraParcelasCartao(TCartao& cartao) {
  const std::int64_t codAdm = cartao.GetCampo("CODADMINISTRADORA").AsInt64();
  if (codAdm == 0) qv::core::API::raiseException("Administradora não encontrada");
  TAdministradora adm;
  const int diasAdm = static_cast<int>(DiasPagamento(codAdm, &adm));
  cartao.SetCampo("NOMEADMINISTRADORA", adm.GetCampo("DESCRICAO"));
  cartao.SetCampo("CODEXADMINISTRADORA", adm.GetCampo("CODIGOEXTERNO"));
  if (cartao.GetCampo("BOMPARA").AsDate().IsZero()) cartao.SetCampo("BOMPARA", Date::Hoje().AddDias(diasAdm));
  // With 0 days between instalments, one day is used, so that no two share a date.
  const int d = diasAdm == 0 ? 1 : diasAdm;
  int q = qv::text::Estreito<int>(cartao.GetCampo("QUANTIDADEPARCELA").AsInt64(), "QUANTIDADEPARCELA");
  if (q == 0) q = 1;
  const auto valores = receber::DivideEmParcelas(cartao.GetCampo("VALOR").AsCurrency(), q);
  const Date bomPara = cartao.GetCampo("BOMPARA").AsDate();
  std::vector<std::shared_ptr<TCartao>> parcelas;
  for (int i = 1; i <= q; ++i) {
    auto p = std::make_shared<TCartao>();
    Copia(cartao, *p);
    const std::int64_t codigo = cartao.GetCampo("CODIGO").AsInt64();
    // The first instalment keeps the key of a card already saved and the others get 0: a card with
    // key 57 split in three gives 57, 0 and 0. Without this, the copy above would give all of them
    // the same key.
    p->SetCampo("CODIGO", i == 1 && codigo > 0 ? codigo : 0);
    p->SetCampo("QUANTIDADEPARCELA", q);
    p->SetCampo("STATUS", "A");
    p->SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
    // Counted from the first date, not from the previous instalment: with 30 days the offsets are
    // 0, 30 and 60.
    p->SetCampo("BOMPARA", bomPara.AddDias((i - 1) * d));
    p->SetCampo("PARCELA", i);
    p->SetCampo("VALOR", valores[static_cast<std::size_t>(i - 1)]);
    parcelas.push_back(std::move(p));
  }
  return parcelas;
}

void TCartao::GeraParcelasCartao(TCartao& cartao, qv::data::DataSet& cds) {
  const auto parcelas = GeraParcelasCartao(cartao);
  // Appended: the receipt shows every card of the sale, so the rows already there stay.
  for (const auto& p : parcelas) {
    cds.Append();
    // Fields the dataset does not have are skipped, and empty values are not written, so those
    // fields stay as Append left them.
    for (const auto& c : p->Campos())
      if (auto* f = cds.FindField(c.NomeCampo()); f && !c.Valor().IsEmpty()) f->SetValue(c.Valor());
    cds.Post();
  }
}

}  // namespace qv::finance
