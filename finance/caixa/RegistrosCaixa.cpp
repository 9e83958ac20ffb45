/*
 * Writes the records a cash closing adds to a loaded shift and writes them off again. Every
 * include checks the shift and the amount first, fills the record, inserts it in a batch, and only
 * then reloads the kind's list and moves the computed totals. A write-off checks the list row and
 * the stored record, updates the record in a batch, and then changes the same list row and takes
 * the amount back out of the totals. Lists and totals come last on purpose: an exception from the
 * batch skips them.
 */
#include "finance/caixa/RegistrosCaixa.h"

#include "core/base/Erros.h"
#include "core/data/RegistroClasses.h"
#include "core/net/Sessao.h"
#include "finance/caixa/FechamentoCaixa.h"
#include "finance/caixa/ParcelasCaixa.h"
#include "finance/pagar/ChequeReceber.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/CarteiraDigital.h"
#include "finance/receber/Lote.h"
#include "finance/receber/TituloReceber.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

namespace qv::finance::caixa {

using qv::core::Variant;
using qv::data::DataSet;

namespace {

// Goes into TIPODOCUMENTO of the receipts, next to the shift's code. Expenses, withdrawals and
// supplies don't carry it; CODCAIXA ties them to the shift.
constexpr const char* kOrigemCaixa = "8";

// Runs first in each include and write-off. The loaded test comes before the consolidated one, so
// an empty shift gets the message that asks for a shift.
void Guarda(const TurnoCaixa& t) {
  if (!t.Carregado()) throw qv::core::AppError("Informe um caixa para continuar!");
  if (t.Consolidado()) throw qv::core::AppError("Caixa já Consolidado");
}

// Zero is refused as well as negative amounts. Records hold positive amounts; the direction comes
// from the sign passed to AjustaApurado.
void ExigeValor(Currency v) {
  if (v <= 0) throw qv::core::AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", "Valor");
}

// There is no default case, so a compiler that warns about switches can point out a kind added to
// Especie but not here.
Relacao RelacaoDe(Especie e) {
  switch (e) {
    case Especie::Cartao: return Relacao::Cartao;
    case Especie::Cheque: return Relacao::Cheque;
    case Especie::Notas: return Relacao::Notas;
    case Especie::CarteiraDigital: return Relacao::CarteiraDigital;
    case Especie::Despesa: return Relacao::Despesa;
    case Especie::Sangria: return Relacao::Sangria;
    case Especie::Suprimento: return Relacao::Suprimento;
  }
  return Relacao::Cartao;
}

// The name serves twice: it picks the class that BaixaRegistroCaixa creates from the registry, and
// it is passed to the batch of the movements and of the write-offs.
const char* ClasseDe(Especie e) {
  switch (e) {
    case Especie::Cartao: return "TCartao";
    case Especie::Cheque: return "TChequeReceber";
    case Especie::Notas: return "TTituloReceber";
    case Especie::CarteiraDigital: return "TCarteiraDigital";
    case Especie::Despesa: return "TDespesa";
    case Especie::Sangria: return "TSangria";
    case Especie::Suprimento: return "TSuprimento";
  }
  return "";
}

// After a successful write: the kind's list again from the server and the computed totals moved.
void Conclui(TurnoCaixa& t, Especie e, Currency valor, int sinal) {
  // The reload brings in the new record with its CODIGO, which BaixaRegistroCaixa needs to find
  // the row later.
  TurnoCaixa::CarregaRelacao(RelacaoDe(e), t.Codigo(), t.Lista(RelacaoDe(e)));
  t.AjustaApurado(e, valor, sinal);
}

}  // namespace

void IncluiMovimentoCaixa(TurnoCaixa& t, Especie e, const NovoMovimentoCaixa& m) {
  Guarda(t);
  ExigeValor(m.valor);
  // The other kinds need fields this structure lacks and have their own include functions. Without
  // this test, ClasseDe would hand back their class and a half-filled receipt would be inserted.
  if (e != Especie::Despesa && e != Especie::Sangria && e != Especie::Suprimento)
    throw qv::core::AppError("Espécie de movimento inválida.");
  // An expense or a withdrawal must say what it was for, and blanks alone don't count; a supply
  // may go without a note. The trimmed text is used only for this test, the note is stored as
  // typed.
  if (e != Especie::Suprimento && qv::text::Apara(m.obs).empty())
    throw qv::core::AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", "Observação");
  TMovimentoCaixa r(ClasseDe(e));
  r.SetCampo("CODCAIXA", t.Codigo());
  r.SetCampo("CODAUTORIZADOR", qv::core::UsuarioLogado());
  r.SetCampo("DATAHORA", qv::data::DateTime::Agora());
  r.SetCampo("VALOR", m.valor);
  r.SetCampo("OBS", m.obs);
  // BaixaRegistroCaixa refuses a movement only when its status is "B", so one included with "W"
  // can be written off.
  r.SetCampo("STATUS", "W");
  if (e == Especie::Despesa) {
    r.SetCampo("CODPLANOCONTA", m.planoConta);
    r.SetCampo("CODCENTROCUSTO", m.centroCusto);
    r.SetCampo("CODCONTAMOVIMENTO", m.conta);
  }
  receber::EmLoteRepassando(ClasseDe(e), [&] { r.Insere(); });
  Conclui(t, e, m.valor, +1);
}

void IncluiNotasCaixa(TurnoCaixa& t, const NovaNotaCaixa& n) {
  Guarda(t);
  ExigeValor(n.total);
  // Missing fields are collected before throwing, so the user sees them all in one message rather
  // than one per attempt.
  std::string faltamNota;
  if (n.cliente <= 0) faltamNota += " - Cliente. \r\n";
  if (n.dataTitulo.IsZero()) faltamNota += " - Data Título. \r\n";
  if (!faltamNota.empty())
    throw qv::core::AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", faltamNota);
  const auto parcelas = ParcelasNotas(n.total, n.parcelas, n.vencimento, n.intervaloDias, n.documento);
  // One batch holds all the instalments, so they are sent together and not as separate writes.
  receber::EmLoteRepassando("TTituloReceber", [&] {
    for (const auto& p : parcelas) {
      TTituloReceber r;
      r.SetCampo("CODCLIENTE", n.cliente);
      // The instalment suffix stands at the end of the number, so a document of up to 16
      // characters keeps a suffix such as "/1-3" whole within the 20.
      r.SetCampo("NUMEROTITULO", qv::data::utf8::Truncate(p.numeroTitulo, 20));
      r.SetCampo("DESCRICAO", n.descricao);
      r.SetCampo("VALOR", p.valor);
      r.SetCampo("VENCIMENTO", p.vencimento);
      r.SetCampo("DATATITULO", n.dataTitulo);
      // Open status, the only one in which BaixaRegistroCaixa accepts a receipt.
      r.SetCampo("STATUS", "A");
      r.SetCampo("TIPODOCUMENTO", kOrigemCaixa);
      r.SetCampo("CODDOCUMENTO", t.Codigo());
      r.SetCampo("PARCELA", p.numero);
      // Taken from the list built and not from the requested number: a request of 0 yields one
      // instalment, and the record must say 1.
      r.SetCampo("NUMPARCELAS", static_cast<std::int64_t>(parcelas.size()));
      r.SetCampo("CODPLANOCONTA", n.planoConta);
      r.SetCampo("CODCENTROCUSTO", n.centroCusto);
      r.Insere();
    }
  });
  // Moved once with the full total, which the instalments add up to because the last one takes the
  // remainder.
  Conclui(t, Especie::Notas, n.total, +1);
}

void IncluiCartaoCaixa(TurnoCaixa& t, const NovoCartaoCaixa& c) {
  Guarda(t);
  ExigeValor(c.total);
  if (c.administradora <= 0)
    throw qv::core::AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", "Administradora");
  const auto parcelas = ParcelasCartao(c.total, c.parcelas, c.bomPara, c.diasPagamento);
  receber::EmLoteRepassando("TCARTAO", [&] {
    for (const auto& p : parcelas) {
      TCartao r;
      r.SetIncluindoManual(false);
      r.SetCampo("CODADMINISTRADORA", c.administradora);
      // The movement date is today's; the date the caller gives only sets when the instalments
      // fall due.
      r.SetCampo("DATAMOVIMENTO", qv::data::Date::Hoje());
      r.SetCampo("BOMPARA", p.vencimento);
      r.SetCampo("PARCELA", p.numero);
      r.SetCampo("QUANTIDADEPARCELA", static_cast<std::int64_t>(parcelas.size()));
      r.SetCampo("AUTORIZACAO", c.autorizacao);
      r.SetCampo("NUMERODOCUMENTO", c.documento);
      r.SetCampo("VALOR", p.valor);
      r.SetCampo("STATUS", "A");
      r.SetCampo("TIPODOCUMENTO", kOrigemCaixa);
      // Cards and wallets keep the shift's code in DOCUMENTO, while notes and cheques keep it in
      // CODDOCUMENTO.
      r.SetCampo("DOCUMENTO", t.Codigo());
      r.SetCampo("CODPLANOCONTA", c.planoConta);
      r.SetCampo("CODCENTROCUSTO", c.centroCusto);
      r.Insere();
    }
  });
  Conclui(t, Especie::Cartao, c.total, +1);
}

void IncluiChequeCaixa(TurnoCaixa& t, const NovoChequeCaixa& c) {
  Guarda(t);
  ExigeValor(c.valor);
  std::string faltam;
  if (c.cliente <= 0) faltam += "Cliente\r\n";
  if (c.banco <= 0) faltam += "Banco\r\n";
  if (qv::text::Apara(c.numero).empty()) faltam += "Número do Cheque\r\n";
  // The comparison is exact, so a lower-case "f" or an empty type is reported along with the other
  // missing fields.
  if (c.tipoPessoa != "F" && c.tipoPessoa != "J") faltam += " - Tipo Pessoa. \r\n";
  if (c.inclusao.IsZero()) faltam += " - Data Inclusão. \r\n";
  if (!faltam.empty())
    throw qv::core::AppError("Campo(s) informado(s) inválido(s). Favor corrigir para prosseguir:", faltam);
  TChequeReceber r;
  r.SetCampo("CODCLIENTE", c.cliente);
  r.SetCampo("NOMEEMISSOR", c.emissor);
  r.SetCampo("CNPJ_CPF", c.cpfCnpj);
  r.SetCampo("AGENCIA", c.agencia);
  r.SetCampo("CONTA", c.conta);
  r.SetCampo("NUMERO", c.numero);
  r.SetCampo("CODBANCO", c.banco);
  r.SetCampo("BOMPARA", c.bomPara);
  r.SetCampo("MOVIMENTO", c.inclusao);
  r.SetCampo("VALOR", c.valor);
  r.SetCampo("TERCEIROS", c.terceiros ? "S" : "N");
  r.SetCampo("TIPOPESSOA", c.tipoPessoa);
  r.SetCampo("TIPODOCUMENTO", kOrigemCaixa);
  r.SetCampo("CODDOCUMENTO", t.Codigo());
  r.SetCampo("CODPLANOCONTA", c.planoConta);
  r.SetCampo("CODCENTROCUSTO", c.centroCusto);
  receber::EmLoteRepassando("TChequeReceber", [&] { r.Insere(); });
  Conclui(t, Especie::Cheque, c.valor, +1);
}

// Only the shift and the amount are checked here; wallet type, transaction, authorisation and date
// go into the record as given.
void IncluiCarteiraCaixa(TurnoCaixa& t, const NovaCarteiraCaixa& c) {
  Guarda(t);
  ExigeValor(c.valor);
  TCarteiraDigital r;
  r.SetCampo("TIPOCARTEIRA", c.tipoCarteira);
  r.SetCampo("TRANSACAO", c.transacao);
  r.SetCampo("AUTORIZACAO", c.autorizacao);
  r.SetCampo("DATATRANSACAO", c.data);
  r.SetCampo("VALOR", c.valor);
  r.SetCampo("STATUS", "A");
  r.SetCampo("TIPODOCUMENTO", kOrigemCaixa);
  r.SetCampo("DOCUMENTO", t.Codigo());
  r.SetCampo("CODPLANOCONTA", c.planoConta);
  r.SetCampo("CODCENTROCUSTO", c.centroCusto);
  receber::EmLoteRepassando("TCarteiraDigital", [&] { r.Insere(); });
  Conclui(t, Especie::CarteiraDigital, c.valor, +1);
}

void BaixaRegistroCaixa(TurnoCaixa& t, Especie e, std::int64_t codigo, const std::string& justificativa) {
  Guarda(t);
  const std::string motivo(qv::text::Apara(justificativa));
  // Measured after trimming and in characters, not bytes, so an accented letter counts as one. An
  // empty justification passes this test.
  if (qv::data::utf8::Length(motivo) > 120)
    throw qv::core::AppError("É preciso ter no máximo 120 caracteres na mensagem para efetuar a baixa");
  DataSet& ds = t.Lista(RelacaoDe(e));
  // Locate also makes the row current. The status and amount read next, and the edit after the
  // batch, depend on the list staying on that row.
  if (!ds.Locate("CODIGO", {Variant(codigo)})) throw qv::core::AppError("Registro não localizado.");
  const std::string status = qv::text::Maiusculas(ds.FieldByName("STATUS").AsString());
  const Currency valor = ds.FieldByName("VALOR").AsCurrency();
  // The two groups follow different rules: a movement can be written off in any status but "B", a
  // receipt only in "A". A deposited cheque ("D") is therefore refused, while an expense with "W"
  // passes.
  const bool movimento = e == Especie::Despesa || e == Especie::Sangria || e == Especie::Suprimento;
  if (movimento) {
    if (status == "B") {
      const char* o = e == Especie::Despesa ? "a mesma despesa" : e == Especie::Sangria ? "a mesma sangria" : "o mesmo suprimento";
      throw qv::core::AppError(std::string("Não e permitido baixar ") + o + " mais de uma vez!");
    }
  } else if (status != "A") {
    const char* o = e == Especie::Cartao ? "Só é permitido baixar Cartões em aberto"
                    : e == Especie::Cheque ? "Só é permitido baixar cheques em aberto"
                    : e == Especie::Notas  ? "Só é permitido baixar títulos em aberto"
                                           : "Só é permitido baixar Carteiras Digitais em aberto";
    throw qv::core::AppError(o);
  }
  // The update works on a freshly read record of the kind's class, not on the list row, which is
  // changed only once the write has succeeded.
  auto r = qv::core::TRegistroClasses::CriaOuGenerica(ClasseDe(e));
  if (!r->Read(std::to_string(codigo))) throw qv::core::AppError("Registro não localizado.");
  // Another workstation may have changed it since the list was read.
  const std::string atual = r->GetCampo("STATUS").AsString();
  if (movimento ? atual == "B" : atual != "A")
    throw qv::core::AppError("Registro alterado por outra estação.", "Pesquise novamente.");
  r->SetCampo("STATUS", "B");
  const auto agora = qv::data::DateTime::Agora();
  // The classes name their closing fields differently, hence one branch per group. Cards, wallets
  // and notes also get a zero received amount, because a write-off brings in no money; the
  // movements take just the reason, in MOTIVOBAIXADO.
  switch (e) {
    case Especie::Cartao:
    case Especie::CarteiraDigital:
      r->SetCampo("MOTIVOBAIXA", motivo);
      r->SetCampo("VALRECEBIDO", Currency());
      r->SetCampo("DATAREMESSA", agora.GetDate());
      break;
    case Especie::Cheque:
      r->SetCampo("MOTIVOBAIXA", motivo);
      r->SetCampo("RECEBIDO", "S");
      r->SetCampo("COMPENSACAO", agora.GetDate());
      break;
    case Especie::Notas:
      r->SetCampo("MOTIVOBAIXA", motivo);
      r->SetCampo("VALORDINHEIRO", Currency());
      r->SetCampo("RECEBIMENTO", agora.GetDate());
      break;
    default: r->SetCampo("MOTIVOBAIXADO", motivo); break;
  }
  receber::EmLoteRepassando(ClasseDe(e), [&] { r->Atualiza(); });
  // The row is changed in place, without the reload that Conclui does, since the status is the
  // only thing shown here that the list needs.
  ds.Edit();
  ds.FieldByName("STATUS").SetValue("B");
  ds.Post();
  // The opposite sign undoes what the include added: writing off a card of 50 lowers the card
  // total by 50 and raises the computed cash by 50.
  t.AjustaApurado(e, valor, -1);
}

std::string TextoTipoCarteira(std::int64_t tipo) {
  if (tipo == 0) return "Pic-Pay";
  if (tipo == 1) return "Merc. Pag";
  return " - ";
}

// The last text of each group also covers any status not named, an empty one included: "Recebidos"
// for cards and wallets, "Aberto" for cheques and notes, " - " for the movements.
std::string TextoStatusRegistro(Especie e, std::string_view s) {
  const std::string u = qv::text::Maiusculas(s);
  switch (e) {
    case Especie::Cartao:
    case Especie::CarteiraDigital:
      return s == "A" ? "Aberto" : s == "B" ? "Baixados" : "Recebidos";
    case Especie::Cheque:
      if (u == "D") return "Depositado";
      if (u == "C" || u == "F") return "Custodiado";
      if (u == "T") return "Descontado";
      if (u == "V") return "Devolvido";
      if (u == "B") return "Baixado";
      return "Aberto";
    case Especie::Notas:
      if (u == "R") return "Recebido";
      if (u == "P") return "Processado";
      if (u == "C") return "Cancelado";
      if (u == "B") return "Baixado";
      return "Aberto";
    default:
      if (u == "C") return "Caixa(Mervo PDV)";
      if (u == "W") return "Quorvane";
      if (u == "B") return "Baixado";
      return " - ";
  }
}

}  // namespace qv::finance::caixa
