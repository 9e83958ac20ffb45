/*
 * Settles supplier titles from an editable list of rows, by payment, cheque or write-off. A title
 * row may have sub-rows for its surcharge and discount, which share its code and are kept in step
 * by ConfirmaLinhaPagamento. GravaPagamentoTitulos accepts only a list where
 * LinhaPagamentoConfirmada holds for every row, then updates the titles, opens a new title for
 * what a partial payment leaves, and posts the sub-rows, all in one batch. The other routes check
 * that the title is still "A" before changing it.
 */
#include "finance/pagar/PagamentoTituloPagar.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "finance/Lancamento.h"
#include "finance/pagar/ChequePagar.h"
#include "finance/pagar/TituloPagar.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

namespace qv::finance {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::Currency;
using qv::data::Date;

namespace {

// A title of 100.00 with a surcharge of 5.00 and a discount of 10.00 comes to 95.00.
Currency ValorCheio(const LinhaPagamento& l) { return l.valor + l.acrescimo - l.desconto; }

// The zero date stands for "not set" in memory and is stored as null; DataDe makes the way back.
Variant DataOuNulo(Date d) { return d.IsZero() ? Variant::Null() : Variant(d); }
// An empty date is the zero date: "not set".
Date DataDe(const Variant& v) { return v.IsEmptyOrNull() ? Date() : v.AsDate(); }

// Runs `corpo` in one batch of its own: committed whole or rolled back whole.
template <class F>
void EmUmLote(const char* classe, F&& corpo) {
  qv::core::EmLote(classe, corpo, "A gravação não foi confirmada pelo servidor.");
}

}  // namespace

bool PagamentoParcial(const LinhaPagamento& l) {
  // The flag alone is not enough: a row marked partial but paid at its full value is an ordinary
  // payment and leaves no remainder.
  return !l.subLinha && l.parcial && l.valorPago > 0 && l.valorPago != ValorCheio(l);
}

bool LinhaPagamentoConfirmada(const LinhaPagamento& l) {
  // A sub-row has no paid value to compare, so only its booking fields and date are checked. A
  // title must be paid in full, or be marked partial with something paid.
  const bool valores = l.subLinha || l.valorPago == ValorCheio(l) || (l.parcial && l.valorPago > 0);
  return valores && l.centroCusto >= 1 && l.planoConta >= 1 && l.conta >= 1 && !l.pagamento.IsZero();
}

// Brings the sub-rows in line with the title's surcharge and discount. It can be run again after
// an edit: an existing sub-row is updated instead of duplicated, and one whose amount fell to zero
// is removed.
void ConfirmaLinhaPagamento(std::vector<LinhaPagamento>& linhas, std::size_t i) {
  if (i >= linhas.size() || linhas[i].subLinha) return;
  LinhaPagamento& t = linhas[i];
  if (!t.parcial) t.valorPago = ValorCheio(t);
  // A copy is needed because the insert and erase below can move the rows, after which the
  // reference t no longer points to the title.
  const LinhaPagamento titulo = t;
  auto ajusta = [&](char tipo, Currency valor, const char* texto) {
    auto it = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaPagamento& l) {
      return l.subLinha && l.codigo == titulo.codigo && l.descontoOuAcrescimo == tipo;
    });
    if (!(valor > 0)) {
      if (it != linhas.end()) linhas.erase(it);
      return;
    }
    if (it == linhas.end()) {
      LinhaPagamento s;
      s.codigo = titulo.codigo;
      s.subLinha = true;
      s.descontoOuAcrescimo = tipo;
      // The chart entry is not taken from the title, and LinhaPagamentoConfirmada still demands
      // one on the sub-row before the payment can be saved.
      s.centroCusto = titulo.centroCusto;
      s.nomeFornecedor = texto + titulo.numeroTitulo;
      s.numeroTitulo = titulo.numeroTitulo;
      s.vencimento = titulo.vencimento;
      s.pagamento = titulo.pagamento;
      s.descricao = titulo.descricao;
      s.conta = titulo.conta;
      // Under its title, after the sub-rows it already has.
      auto pos = std::find_if(linhas.begin(), linhas.end(),
                              [&](const LinhaPagamento& l) { return !l.subLinha && l.codigo == titulo.codigo; });
      // The first step passes the title itself, the loop its present sub-rows. When both are new,
      // the surcharge therefore stands above the discount, as it is handled first.
      for (++pos; pos != linhas.end() && pos->subLinha && pos->codigo == titulo.codigo;) ++pos;
      it = linhas.insert(pos, s);
    }
    // Only one of the two amounts is set per sub-row; the posting later tells a discount from a
    // surcharge by this.
    it->desconto = tipo == 'D' ? valor : Currency();
    it->acrescimo = tipo == 'A' ? valor : Currency();
  };
  ajusta('A', titulo.acrescimo, "ACRÉSCIMO DE PAGAMENTO ");
  ajusta('D', titulo.desconto, "DESCONTO DE PAGAMENTO ");
}

void GravaPagamentoTitulos(const std::vector<LinhaPagamento>& linhas, Date hoje) {
  // All rows are checked before the first read, so one unconfirmed row stops the payment with
  // nothing written.
  for (const auto& l : linhas)
    if (!LinhaPagamentoConfirmada(l)) throw AppError(kTitulosNaoConfirmados, "Erro de validação");
  std::vector<std::int64_t> codigos;
  for (const auto& l : linhas)
    if (!l.subLinha) codigos.push_back(l.codigo);
  if (codigos.empty()) return;

  // The titles as stored, read at once: each must still be open (another workstation may have paid
  // it meanwhile), and the update then writes only what the payment changes.
  TTituloPagar filtro;
  filtro.SetFiltro("CODIGO", qv::core::tcIn, ListaCodigos(codigos));
  std::map<std::int64_t, std::shared_ptr<qv::core::TClasseBase>> titulos;
  for (auto& o : filtro.BDToList()) titulos[o->GetCampo("CODIGO").AsInt64()] = o;

  // One debit per title and one movement per sub-row, their keys drawn in the batch's own request.
  try {
    EmUmLote("TTituloPagar", [&] {
      for (const auto& l : linhas) {
        if (l.subLinha) continue;
        // The object found here is the one changed below, so a second row for the same title meets
        // status "P" and is refused as well.
        auto it = titulos.find(l.codigo);
        if (it == titulos.end() || it->second->GetCampo("STATUS").AsString() != "A")
          throw AppError("O título " + l.numeroTitulo + " não está mais em aberto.");
        auto& t = *it->second;
        const bool parcial = PagamentoParcial(l);
        t.SetCampo("PAGO", "S");
        t.SetCampo("STATUS", "P");
        t.SetCampo("PAGAMENTO", DataOuNulo(l.pagamento));
        t.SetCampo("VALORPAGO", l.valorPago);
        t.SetCampo("DESCONTO", parcial ? Currency() : l.desconto);
        t.SetCampo("ACRESCIMO", parcial ? Currency() : l.acrescimo);
        t.SetCampo("CODCONTAPGTO", l.conta);
        t.SetCampo("CODCENTROCUSTO", l.centroCusto);
        t.SetCampo("CODPLANOCONTA", l.planoConta);
        t.SetCampo("PAGAMENTOPARCIAL", parcial ? "S" : "N");
        t.Atualiza();
        if (!parcial) continue;
        TTituloPagar resto;
        for (const char* campo : {"CODFORNECEDOR", "NUMEROTITULO", "DESCRICAO", "CODCENTROCUSTO", "CODPLANOCONTA",
                                  "VENCIMENTO", "DATACOMPENSACAO"})
          resto.SetCampo(campo, t.GetCampo(campo));
        // What is left becomes an open title of its own: 100.00 with 40.00 paid leaves 60.00,
        // linked to the paid one by CODTITULOORIGEM.
        resto.SetCampo("VALOR", l.valor - l.valorPago);
        // The remainder must not start out overdue. On 10 March a due date of 1 March becomes 9
        // April, while one of today or later is kept.
        if (DataDe(resto.GetCampo("VENCIMENTO")) < hoje) resto.SetCampo("VENCIMENTO", hoje.AddDias(30));
        const Date compensacao = DataDe(resto.GetCampo("DATACOMPENSACAO"));
        if (compensacao.IsZero() || compensacao < hoje) resto.SetCampo("DATACOMPENSACAO", hoje.AddDias(30));
        resto.SetCampo("DATATITULO", hoje);
        resto.SetCampo("STATUS", "A");
        resto.SetCampo("PAGAMENTOPARCIAL", "N");
        resto.SetCampo("CODTITULOORIGEM", l.codigo);
        resto.Insere();
      }
      std::vector<const LinhaPagamento*> subs;
      for (const auto& l : linhas)
        if (l.subLinha) subs.push_back(&l);
      // Groups the movements by title while keeping the order of sub-rows within each. Pointers
      // are sorted, so the caller's rows stay where they are.
      std::stable_sort(subs.begin(), subs.end(), [](const auto* a, const auto* b) { return a->codigo < b->codigo; });
      for (const auto* s : subs) {
        Lancamento m;
        // A discount returns to the account as a credit and a surcharge leaves it as a debit:
        // 10.00 of discount posts "C" 10.00, 5.00 of surcharge posts "D" 5.00.
        const bool desconto = s->desconto > 0;
        m.tipo = desconto ? 'C' : 'D';
        m.valor = desconto ? s->desconto : s->acrescimo;
        m.data = DataOuNulo(s->pagamento);
        m.conta = s->conta;
        m.tipoDocumento = 'T';
        m.codDocumento = s->codigo;
        m.planoContas = s->planoConta;
        m.centroCusto = s->centroCusto;
        m.descricao = s->nomeFornecedor;
        Lanca(m);
      }
    });
  } catch (const AppError& e) {
    // The original message becomes the detail under a general heading. Exceptions of other types
    // pass through unchanged.
    throw AppError("Erro ao processar o pagamento de títulos", e.Mensagem());
  }
}

// Returns the reason for refusing a row, or nothing when it may be marked. The first mark fixes
// the status: with "A" already marked, a "P" row is refused, and the reverse holds too.
std::optional<std::string> RecusaSelecaoTituloPagar(const std::string& statusMarcados, const std::string& status) {
  if (status != "P" && status != "A") return "Só é permitido selecionar títulos em aberto ou pagos";
  if (statusMarcados.empty() || statusMarcados == status) return std::nullopt;
  return statusMarcados == "A"
             ? "Só é permitido selecionar títulos de um status por vez\r\nFavor selecionar somente títulos em Aberto"
             : "Só é permitido selecionar títulos de um status por vez\r\nFavor selecionar somente títulos em Recebido";
}

void BaixaTituloPagar(std::int64_t codigo, const std::string& justificativa) {
  if (qv::data::utf8::Length(qv::text::Apara(justificativa)) > 120)
    throw AppError("É preciso ter o máximo de 120 caracteres na mensagem para efetuar a baixa");
  TTituloPagar t;
  if (!t.Read(std::to_string(codigo))) throw AppError("Título não localizado.");
  if (t.GetCampo("STATUS").AsString() != "A") throw AppError("Só é permitido baixar títulos em aberto");
  t.SetCampo("PAGO", "S");
  // The limit above is measured on the result of Apara, while the text as typed is stored, so it
  // is cut to the same 120 here.
  t.SetCampo("MOTIVOBAIXADO", qv::data::utf8::Truncate(justificativa, 120));
  t.SetCampo("VALORPAGO", Currency());
  t.SetCampo("PAGAMENTO", Date::Hoje());
  t.SetCampo("STATUS", "B");
  t.Atualiza();
}

// The cheque and the title change together, so a failed title update leaves no cheque behind.
// VALORPAGO is zero because no payment is booked on the title; the debit is posted when the cheque
// itself goes to "P".
void GravaChequePagarDoTitulo(TChequePagar& cheque, std::int64_t codTitulo) {
  EmUmLote("TChequePagar", [&] {
    TTituloPagar t;
    if (!t.Read(std::to_string(codTitulo)) || t.GetCampo("STATUS").AsString() != "A")
      throw AppError("Somente títulos em aberto podem gerar cheques!");
    cheque.Insere();
    t.SetCampo("PAGAMENTO", Date::Hoje());
    t.SetCampo("VALORPAGO", Currency());
    t.SetCampo("PAGO", "S");
    t.SetCampo("STATUS", "P");
    t.Atualiza();
  });
}

TRecibo ReciboTitulosPagos(const std::vector<TituloPagoRecibo>& titulos) {
  TRecibo r;
  r.SetRecebimento(false);
  std::string lista;
  for (const auto& t : titulos) {
    lista += (lista.empty() ? "" : " , ") + t.numero + "(PAGO EM: " + t.pagamento.ToString() + ")";
    r.Valor += t.valorPago;
    // Values add up, but supplier and number are overwritten on each pass, so the receipt shows
    // those of the last title. The list is expected to hold titles of one supplier.
    r.NomeCliente = t.fornecedor;
    r.Numero = t.codigoExterno;
  }
  r.Descricao = "PAGAMENTO DO(s) TÍTULO(S) Nº " + lista;
  return r;
}

}  // namespace qv::finance
