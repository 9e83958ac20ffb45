/*
 * Turns a fee rate into a net value and back, and saves card and wallet receivables as received or
 * written off. A receivable moves only from status "A", to "R" when received or "B" when written
 * off. Both receipt pages share one template that checks and updates their rows in a single batch,
 * with a callback wording the refusal. The automatic receipt first collects the open cards that
 * are due, then updates those same objects in a batch of its own. Write-offs go through a second
 * shared template, one record at a time.
 */
#include "finance/receber/RecebimentoCartao.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "finance/Lancamento.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/CarteiraDigital.h"
#include "finance/receber/Lote.h"
#include "platform/text/Texto.h"

namespace qv::finance::receber {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;

Currency LiquidoPorTaxa(Currency valor, Currency taxa) {
  if (taxa <= 0) return valor;
  // At 2.50 percent, 200.00 loses 5.00 and leaves 195.00.
  return valor - PercentualDe(valor, taxa);
}

// The clamped amount is written back through `recebido`, so the caller ends up with the value the
// rate belongs to. Receiving 147.00 of 150.00 gives 98.00 and a rate of 2.00; typing 160.00 is cut
// to 150.00 and gives 0.
Currency TaxaPorRecebido(Currency valor, Currency& recebido) {
  if (recebido > valor) recebido = valor;
  if (recebido < 0) recebido = Currency();
  if (valor <= 0) return Currency();
  // received × 100 / value, in percent with cents.
  return Currency::FromInt(100) - Currency::ArredondaAbnt(recebido.Raw() * 100, valor.Raw());
}

// A code below 1 counts as not filled in. An empty list passes, so the caller must check for rows
// separately.
bool RecebimentoCompleto(const std::vector<LinhaRecebivel>& linhas, bool comRemessa) {
  for (const auto& l : linhas)
    if ((comRemessa && l.remessa < 1) || l.planoConta < 1 || l.centroCusto < 1) return false;
  return true;
}

namespace {

// Receives each row's record of class T in one batch; a record no longer open stops it with
// `recusa`'s text for that row. With `guarda`, the batch first asks the server to lock each record
// and refuse one that is no longer open: two workstations reading the same open record both pass
// the check here, and only the server can keep the second from posting its movement again.
template <class T, class Recusa>
void RecebeLinhas(const char* classe, const std::vector<LinhaRecebivel>& linhas, bool comRemessa, Recusa recusa,
                  const char* guarda = nullptr) {
  EmLoteRepassando(classe, [&] {
    if (guarda)
      for (const auto& l : linhas)
        qv::core::GatewaySQL().Executa(std::string("SELECT ") + guarda + "(" + std::to_string(l.codigo) +
                                           ", ARRAY['A'])",
                                       classe);
    // Runs after the loop above has gone through all rows, so with `guarda` no record is changed
    // before each one has been locked.
    for (const auto& l : linhas) {
      T r;
      // A record that cannot be read and one that is no longer "A" are refused with the same text.
      if (!r.Read(std::to_string(l.codigo)) || r.GetCampo("STATUS").AsString() != "A")
        throw qv::core::AppError(recusa(l));
      r.SetCampo("DATAREMESSA", l.data);
      if (comRemessa) r.SetCampo("REMESSA", l.remessa);
      r.SetCampo("VALRECEBIDO", l.recebido);
      r.SetCampo("VALORCOMISSAO", l.taxa);
      r.SetCampo("STATUS", "R");
      r.SetCampo("CODPLANOCONTA", l.planoConta);
      r.SetCampo("CODCENTROCUSTO", l.centroCusto);
      r.Atualiza();
    }
  });
}

// Writes an open record of class T off: no movement, since nothing was received.
template <class T>
void Baixa(std::int64_t codigo, const std::string& motivo, const char* soEmAberto) {
  T r;
  if (!r.Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado");
  // Only status "A" may be written off; a received record ("R") or one already written off ("B")
  // stops here, before any field is set.
  if (r.GetCampo("STATUS").AsString() != "A") throw qv::core::AppError(soEmAberto);
  r.SetCampo("STATUS", "B");
  r.SetCampo("MOTIVOBAIXA", motivo);
  r.SetCampo("VALRECEBIDO", Currency());
  // The remittance date holds the day of the write-off, with a received value of zero beside it.
  r.SetCampo("DATAREMESSA", Date::Hoje());
  r.Atualiza();
}

}  // namespace

void GravaRecebimentoCartoes(const std::vector<LinhaRecebivel>& linhas) {
  RecebeLinhas<TCartao>("TCartao", linhas, true, [](const LinhaRecebivel& l) {
    return "Documento " + l.numeroDocumento +
           " não pode ser recebido, possivelmente já foi recebido ou baixado por outra operação!\nPesquise "
           "novamente os cartões e proceda com o recebimento";
  }, "financeiro.exige_situacao_cartao");
}

void GravaRecebimentoCarteiras(const std::vector<LinhaRecebivel>& linhas) {
  RecebeLinhas<TCarteiraDigital>("TPicPay", linhas, false, [](const LinhaRecebivel& l) {
    return "Transação " + l.numeroDocumento +
           " não pode ser recebido, possivelmente já foi recebido ou baixado por outra operação!\r\nPesquise "
           "novamente os picpay e proceda com o recebimento";
  });
}

std::vector<std::shared_ptr<TCartao>> CartoesParaReceberNoBomPara() {
  TCartao busca;
  // Strictly before tomorrow, so a card due today is included: on the 10th the limit is the 11th.
  busca.SetFiltro("BOMPARA", qv::core::tcMenorQue, Variant(Date::Hoje().AddDias(1)), {}, true);
  busca.SetFiltro("CODPLANOCONTAADMINISTRADORA", qv::core::tcMaiorQue, Variant(std::int64_t{0}), {}, true);
  busca.SetFiltro("CODCENTROCUSTOADMINISTRADORA", qv::core::tcMaiorQue, Variant(std::int64_t{0}), {}, true);
  busca.SetFiltro("STATUS", qv::core::tcIgual, Variant("A"), {}, true);
  busca.AntesDePesquisar();  // the company's own cards
  std::vector<std::shared_ptr<TCartao>> cartoes;
  for (const auto& o : busca.BDToList())
    if (auto c = std::dynamic_pointer_cast<TCartao>(o)) {
      cartoes.push_back(std::move(c));
    } else {
      // The list holds base records: read each as a card, so its update posts the receipt.
      auto lido = std::make_shared<TCartao>();
      // A card that can no longer be read is left out of the list without an error.
      if (lido->Read(std::to_string(o->GetCampo("CODIGO").AsInt64()))) cartoes.push_back(std::move(lido));
    }
  return cartoes;
}

// Expects the list from CartoesParaReceberNoBomPara, whose filters ensure status "A" and an
// administrator with chart entry and cost centre; none of this is tested again here.
void RecebeCartoesNoBomPara(const std::vector<std::shared_ptr<TCartao>>& cartoes) {
  const TCartao* atual = nullptr;
  try {
    EmLoteRepassando("TCartao", [&] {
      for (const auto& c : cartoes) {
        // Remembered outside the batch so that the handler below can name the card being written
        // when an update fails.
        atual = c.get();
        const Currency taxa = c->GetCampo("VALORCOMISSAOADMINISTRADORA").AsCurrency();
        c->SetCampo("VALRECEBIDO", LiquidoPorTaxa(c->GetCampo("VALOR").AsCurrency(), taxa));
        c->SetCampo("VALORCOMISSAO", taxa);
        c->SetCampo("STATUS", "R");
        c->SetCampo("DATAREMESSA", c->GetCampo("BOMPARA"));
        c->SetCampo("CODPLANOCONTA", c->GetCampo("CODPLANOCONTAADMINISTRADORA"));
        c->SetCampo("CODCENTROCUSTO", c->GetCampo("CODCENTROCUSTOADMINISTRADORA"));
        c->Atualiza();
      }
    });
  } catch (const qv::core::AppError& e) {
    // Still null when the batch failed before reaching a card: there is no document to name, so
    // the error goes on unchanged.
    if (!atual) throw;
    throw qv::core::AppError("Erro ao Atualizar um dos títulos: DOC:" + atual->GetCampo("DOCUMENTO").AsString() +
                                 " DATA:" + atual->GetCampo("DATAMOVIMENTO").AsDate().ToString(),
                             e.Mensagem() + (e.Detalhe().empty() ? "" : "\n" + e.Detalhe()));
  }
}

void BaixaCartao(std::int64_t codigo, const std::string& motivo) {
  Baixa<TCartao>(codigo, motivo, "Só é permitido baixar(Excluir) Cartões em aberto");
}

void BaixaCarteira(std::int64_t codigo, const std::string& motivo) {
  // The upper-casing happens here because the shared template stores the reason as it receives it.
  Baixa<TCarteiraDigital>(codigo, qv::text::Maiusculas(motivo),
                          "Só é permitido baixar(Excluir) PicPay em aberto");
}

}  // namespace qv::finance::receber
