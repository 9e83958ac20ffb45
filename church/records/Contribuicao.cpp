/*
 * Holds the rules of a contribution's life: lines are added and deleted, the header is saved, and
 * the whole is deleted or finalised, each as one batch together with the records that depend on
 * it. A line paid by card also has a card record in finance, linked through the line's key, and
 * the found amount is recomputed whenever a line changes. Finaliza groups the lines by offering
 * type, books the part not paid by card and closes the contribution; after that, line changes and
 * deletion are refused from the stored state. The Checa functions return lists of missing entries,
 * which TextoChecagem joins into one message.
 */
#include "church/records/Contribuicao.h"

#include <algorithm>
#include <map>

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/data/ItensGrade.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "finance/ContaMovimento.h"
#include "finance/Lancamento.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/Lote.h"
#include "platform/data/Variant.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::igreja {

using qv::core::AppError;
using qv::core::Variant;
using qv::data::Currency;

namespace {

// The document type that marks a card record as belonging to a contribution line. IncluiLinha
// writes it and Cartoes filters by it, so both must use the same value or deletion would no longer
// find the cards.
constexpr const char* kCartaoDaLinha = "9";

// A field that yields no integer reads as 0, which is why the checks below treat `<= 0` as not
// filled in.
std::int64_t Inteiro(const qv::core::TClasseBase& o, std::string_view campo) {
  return o.GetCampo(campo).TryInt64().value_or(0);
}

std::string Aparado(std::string_view s) { return std::string(qv::text::Apara(s)); }

// The found amount from the stored lines, in the batch of the line written: two workstations
// adding lines at once both leave the sum of what is stored.
void AtualizaApurado(std::int64_t codigo) {
  // COALESCE matters when the last line is deleted: the sum over no rows is NULL, and the amount
  // must become 0.
  const std::string c = std::to_string(codigo);
  qv::core::GatewaySQL().Executa(
      "UPDATE contribuicao SET con_vl_apurado = (SELECT COALESCE(sum(com_vl_contribuicao), 0) FROM "
      "contribuicao_membro WHERE com_cd_contribuicao = " + c + ") WHERE con_cd_contribuicao = " + c,
      "TContribuicao");
}

// The keys of the open and of the other card records of the lines.
struct CartoesDasLinhas {
  std::vector<std::int64_t> abertos;
  bool algumFechado = false;
};
CartoesDasLinhas Cartoes(const std::vector<std::int64_t>& linhas) {
  CartoesDasLinhas r;
  // Without lines there is nothing to look for, and the filter would have an empty IN list.
  if (linhas.empty()) return r;
  qv::finance::TCartao c;
  std::vector<Variant> lista(linhas.begin(), linhas.end());
  c.SetFiltroLista("DOCUMENTO", qv::core::tcIn, qv::core::TFiltro::GeraArrayFiltro(lista, qv::core::ftInteger), true);
  // The line's key alone is not enough, since card records of other document types may carry the
  // same number.
  c.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, Variant(kCartaoDaLinha), {}, true);
  for (const auto& o : c.BDToList()) {
    const std::string status = o->GetCampo("STATUS").AsString();
    // A card with no status counts as open, the same as one marked A.
    if (status.empty() || status == "A") r.abertos.push_back(Inteiro(*o, "CODIGO"));
    else r.algumFechado = true;
  }
  return r;
}

// All or nothing: one closed card among the lines refuses the deletion before any open card is
// removed.
void ExcluiCartoes(const std::vector<std::int64_t>& linhas) {
  const auto cartoes = Cartoes(linhas);
  if (cartoes.algumFechado)
    throw AppError("Somente cartões em aberto podem ser excluídos.",
                   "Um cartão desta contribuição já foi recebido: estorne o recebimento em Cartões antes de excluir.");
  qv::finance::TCartao::ExcluiCartoesPorCodigo(cartoes.abertos);
}

// Reads the contribution again instead of trusting the caller's object, because another
// workstation may have finalised it meanwhile. The lines are not needed for this, so their loading
// is switched off.
void RecusaSeFinalizada(std::int64_t codigo, std::string_view acao) {
  TContribuicao c;
  c.SetCarregaSubClasses(false);
  if (!c.Read(std::to_string(codigo))) throw AppError("Contribuição não localizada");
  if (c.GetCampo("SITUACAO").AsString() == TContribuicao::kFinalizada)
    throw AppError("Contribuição já finalizada," + std::string(acao) + " não permitida!");
}

}  // namespace

TContribuicao::TContribuicao() : TClasseBase("TContribuicao") {}
TContribuicao::~TContribuicao() = default;

void TContribuicao::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  // Callers that need only the header turn the lines off before Read; the list then stays as it
  // was.
  if (!CarregaSubClasses()) return;
  qv::core::LeListasEmUmPedido({{"TcontribuicaoMembro", &ListaDadosContribuicaoMembro}}, "CODIGOCONTRIBUICAO",
                               GetCampo("CODIGO"));
}

// The company is always the one logged in, whatever the field held. A contribution still in its
// starting state becomes one in progress once stored, and the printed mark defaults to N.
void TContribuicao::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  if (GetCampo("SITUACAO").AsString() == kIniciando) SetCampo("SITUACAO", std::string(kAndamento));
  if (GetCampo("IMPRESSO").AsString().empty()) SetCampo("IMPRESSO", "N");
}

TcontribuicaoMembro::TcontribuicaoMembro() : TClasseBase("TcontribuicaoMembro") {}

namespace contribuicao {

// Accepts either letter case; an empty or unknown state gets the last text.
std::string TextoSituacao(std::string_view situacao) {
  const std::string s = qv::text::Maiusculas(situacao);
  if (s == "I") return "Iniciando";
  if (s == "A") return "Em Andamento";
  if (s == "F") return "Finalizado";
  return "Não Registrado";
}

Currency ValorApurado(const std::vector<Linha>& linhas) {
  Currency total;
  for (const auto& l : linhas) total = total + l.valor;
  return total;
}

// One total per offering type, with gifts lacking a member kept apart. For example, DÍZIMO with
// 100 in cash and 50 by card from members, plus 20 in cash from nobody, gives DÍZIMO with valor
// 150 and dinheiro 100, and the unidentified DÍZIMO with 20 and 20.
std::vector<Total> TotaisTipoOferta(const std::vector<Linha>& linhas) {
  std::vector<Total> totais;
  for (const auto& l : linhas) {
    const std::string chave =
        Aparado(l.comMembro ? l.tipoOferta : l.tipoOferta + " - " + std::string(kNaoIdentificado));
    auto it = std::find_if(totais.begin(), totais.end(), [&](const Total& t) { return t.descricao == chave; });
    if (it == totais.end()) {
      // Keeps the plain type name beside the key, so that a message about finance data can name
      // the type without the suffix.
      totais.push_back({l.codTipoOferta, chave, l.tipoOferta, {}, {}});
      it = totais.end() - 1;
    }
    it->valor = it->valor + l.valor;
    // Whatever is not card counts as cash; Finaliza books this part only.
    if (l.formaPagamento != TcontribuicaoMembro::kCartao) it->dinheiro = it->dinheiro + l.valor;
  }
  std::stable_sort(totais.begin(), totais.end(), [](const Total& a, const Total& b) { return a.descricao < b.descricao; });
  return totais;
}

// Reads the offering types once and looks each line's description up in memory, instead of one
// query per line. A code not found gives an empty description.
std::vector<Linha> LinhasDe(const qv::core::TListaObjetos& linhas) {
  std::map<std::int64_t, std::string> tipos;
  if (!linhas.empty()) {
    qv::core::TClasseBase t("TTipoOferta");
    for (const auto& o : t.BDToList()) tipos[Inteiro(*o, "CODIGO")] = o->GetCampo("DESCRICAO").AsString();
  }
  std::vector<Linha> r;
  for (const auto& o : linhas) {
    Linha l;
    l.codTipoOferta = Inteiro(*o, "CODTIPOOFERTA");
    l.tipoOferta = tipos[l.codTipoOferta];
    l.comMembro = Inteiro(*o, "CODMEMBRO") > 0;
    l.valor = o->GetCampo("VALORCONTRIBUICAO").AsCurrency();
    l.formaPagamento = qv::text::Estreito<int>(Inteiro(*o, "FORMAPAGAMENTO"), "FORMAPAGAMENTO");
    r.push_back(std::move(l));
  }
  return r;
}

// An empty result means the line may be stored.
std::vector<std::string> ChecaLinha(const qv::core::TClasseBase& linha) {
  std::vector<std::string> itens;
  if (Inteiro(linha, "CODTIPOOFERTA") <= 0) itens.emplace_back(" - Tipo Oferta. ");
  if (linha.GetCampo("VALORCONTRIBUICAO").AsCurrency() == Currency()) itens.emplace_back(" - Valor da Contribuição. ");
  return itens;
}

// Called for the card's own data; blanks alone do not count as an authorisation or a number of
// instalments.
std::vector<std::string> ChecaCartao(const DadosCartao& c) {
  std::vector<std::string> itens;
  if (c.codAdministradora <= 0) itens.emplace_back(" - Administradora. ");
  if (c.movimento.GetDate().IsZero()) itens.emplace_back(" - Data Movimento. ");
  if (c.bomPara.GetDate().IsZero()) itens.emplace_back(" - Data Vencimento. ");
  if (qv::text::Apara(c.autorizacao).empty()) itens.emplace_back(" - Autorizacao. ");
  if (qv::text::Apara(c.parcelas).empty()) itens.emplace_back(" - Quantidade Parcelas. ");
  return itens;
}

std::vector<std::string> ChecaCabecalho(const qv::core::TClasseBase& cabecalho) {
  std::vector<std::string> itens;
  if (Inteiro(cabecalho, "CODRESPONSAVEL") <= 0) itens.emplace_back(" - Código do Responsável. ");
  if (qv::text::Apara(cabecalho.GetCampo("NOMERESPONSAVEL").AsString()).empty())
    itens.emplace_back(" - Nome do Responsável. ");
  if (qv::text::Apara(cabecalho.GetCampo("DESCRICAO").AsString()).empty()) itens.emplace_back(" - Descrição. ");
  return itens;
}

std::string TextoChecagem(const std::vector<std::string>& itens) {
  std::string t(kCabecalhoInvalido);
  // The heading ends in a carriage return and each item starts with a line feed, so the first item
  // follows a CR LF and later ones a bare LF.
  t += "\r";
  for (const auto& i : itens) t += "\n" + i;
  return t;
}

// Moves the date by whole days and keeps the time: 10 March 14:30 plus 30 days gives 9 April
// 14:30.
qv::data::DateTime BomPara(const qv::data::DateTime& movimento, int dias) {
  return qv::data::DateTime(movimento.GetDate().AddDias(dias), movimento.GetTime());
}

// Falls back to one instalment: "3" gives 3, while "0", "-2" or text that is no number gives 1.
int QuantidadeParcelas(std::string_view texto) {
  const auto n = qv::data::ParseInteiro(std::string(qv::text::Apara(texto)));
  return n && *n > 0 ? qv::text::Estreito<int>(*n, "parcelas") : 1;
}

void IncluiLinha(TContribuicao& cabecalho, bool novo, qv::core::TClasseBase& linha,
                 const std::optional<DadosCartao>& cartao) {
  // A new contribution has no stored state to check yet.
  if (!novo) RecusaSeFinalizada(Inteiro(cabecalho, "CODIGO"), "alteração");
  qv::finance::receber::EmLoteRepassando("TContribuicao", [&] {
    if (novo) {
      // The header gets its key and is stored first, because the line refers to it.
      qv::core::ChaveSeFalta(cabecalho);
      cabecalho.Insere();
    }
    linha.SetCampo("CODIGOCONTRIBUICAO", cabecalho.GetCampo("CODIGO"));
    // The key is fixed before the insert, since the card record below takes it as its document.
    if (Inteiro(linha, "CODIGO") <= 0) linha.SetCampo("CODIGO", Variant(linha.ChaveNova()));
    linha.Insere();
    // Both conditions count: card data left over from the editor is ignored when the line is paid
    // another way.
    if (cartao && Inteiro(linha, "FORMAPAGAMENTO") == TcontribuicaoMembro::kCartao) {
      qv::finance::TCartao c;
      c.SetCampo("DATAMOVIMENTO", Variant(cartao->movimento.GetDate()));
      c.SetCampo("BOMPARA", Variant(cartao->bomPara.GetDate()));
      c.SetCampo("QUANTIDADEPARCELA", QuantidadeParcelas(cartao->parcelas));
      c.SetCampo("AUTORIZACAO", cartao->autorizacao);
      c.SetCampo("VALOR", linha.GetCampo("VALORCONTRIBUICAO").AsCurrency());
      c.SetCampo("STATUS", "A");
      c.SetCampo("DOCUMENTO", linha.GetCampo("CODIGO"));
      c.SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
      c.SetCampo("CODADMINISTRADORA", Variant(cartao->codAdministradora));
      c.SetCampo("NUMERODOCUMENTO", linha.GetCampo("CODIGO").AsString());
      c.SetCampo("TIPODOCUMENTO", kCartaoDaLinha);
      c.Insere();
    }
    // Runs after the insert so that the sum includes the new line.
    AtualizaApurado(Inteiro(cabecalho, "CODIGO"));
  });
}

void ExcluiLinha(std::int64_t codigoLinha) {
  TcontribuicaoMembro linha;
  if (!linha.Read(std::to_string(codigoLinha))) throw AppError("Lançamento não localizado");
  // The contribution comes from the stored line, so the caller cannot name a wrong one.
  const std::int64_t contribuicao = Inteiro(linha, "CODIGOCONTRIBUICAO");
  RecusaSeFinalizada(contribuicao, "alteração");
  qv::finance::receber::EmLoteRepassando("TContribuicao", [&] {
    // Cards go first: if one is already closed this throws, and the line is not touched.
    ExcluiCartoes({codigoLinha});
    linha.Apagar();
    AtualizaApurado(contribuicao);
  });
}

void Exclui(std::int64_t codigo) {
  TContribuicao c;
  if (!c.Read(std::to_string(codigo))) throw AppError("Contribuição não localizada");
  if (c.GetCampo("SITUACAO").AsString() == TContribuicao::kFinalizada)
    throw AppError("Contribuição já finalizada, exclusão não permitida!",
                   "Estorne os lançamentos da contribuição no financeiro para reabri-la.");
  // Read has loaded the lines as well; their keys are needed to find the cards. Deletion then runs
  // from cards to lines to header, so no record is left pointing to a deleted one.
  std::vector<std::int64_t> linhas;
  for (const auto& l : c.ListaDadosContribuicaoMembro) linhas.push_back(Inteiro(*l, "CODIGO"));
  qv::finance::receber::EmLoteRepassando("TContribuicao", [&] {
    ExcluiCartoes(linhas);
    for (const auto& l : c.ListaDadosContribuicaoMembro) l->Apagar();
    c.Apagar();
  });
}

void GravaCabecalho(TContribuicao& cabecalho) {
  // A header typed before its first line was stored carries no company yet.
  if (Inteiro(cabecalho, "CODEMPRESA") <= 0) cabecalho.SetCampo("CODEMPRESA", Variant(qv::core::EmpresaLogada()));
  // Saving the header also moves a contribution out of its starting state, as inserting it does.
  if (cabecalho.GetCampo("SITUACAO").AsString() == TContribuicao::kIniciando)
    cabecalho.SetCampo("SITUACAO", std::string(TContribuicao::kAndamento));
  qv::finance::receber::EmLoteRepassando("TContribuicao", [&] {
    // Validation messages are gathered into one error, one per line, and nothing is written when
    // there is one.
    if (!cabecalho.Valida()) {
      std::string erros;
      for (const auto& e : cabecalho.Erro()) erros += (erros.empty() ? "" : "\r\n") + e;
      throw AppError("Erro ao Alterar", erros);
    }
    cabecalho.Atualiza();
  });
}

// Culto and DÍZIMO give "REC,Culto - DÍZIMO", which then passes through finance's own rule for
// descriptions it can store.
std::string DescricaoMovimento(std::string_view descricao, std::string_view total) {
  return qv::finance::TContaMovimento::DescricaoGravavel("REC," + std::string(descricao) + " - " + std::string(total));
}

// Works from the stored contribution, not from what a window shows, and refuses one already
// finalised so that its amounts are not booked twice. Returns the totals it worked with, card
// parts included.
std::vector<Total> Finaliza(std::int64_t codigo) {
  TContribuicao c;
  if (!c.Read(std::to_string(codigo))) throw AppError("Contribuição não localizada");
  if (c.GetCampo("SITUACAO").AsString() == TContribuicao::kFinalizada) throw AppError::Recusa(std::string(kJaFinalizada));
  if (c.ListaDadosContribuicaoMembro.empty())
    throw AppError::Recusa("Para finalizar é necessário ter lançamento ter pelo menos um registro na aba de Dados Membro!");
  const auto totais = TotaisTipoOferta(LinhasDe(c.ListaDadosContribuicaoMembro));
  std::vector<qv::reports::TDadosFinanceirosTipoOferta> dados;
  for (const auto& t : totais) {
    qv::reports::TConsulta q;
    const auto d = q.PegaDadosFinanceirosTipoOferta(t.codigo);
    // Every offering type is checked before the batch starts, so one with incomplete finance data
    // stops the finalising with nothing booked.
    if (!d.Completos())
      throw AppError::Recusa("Tipo de Oferta: \"" + t.descricaoFinanceiro +
                     "\", com dados financeiros incompletos. Favor verificar!");
    // Pushed once per total, so dados[i] belongs to totais[i] in the loop below.
    dados.push_back(d);
  }
  const std::string descricao = c.GetCampo("DESCRICAO").AsString();
  qv::finance::receber::EmLote("TContribuicao", [&] {
    for (std::size_t i = 0; i < totais.size(); ++i) {
      // A card part is credited when finance receives its card records.
      if (totais[i].dinheiro == Currency()) continue;
      qv::finance::Lancamento l;
      l.tipo = 'C';
      // Only the part not paid by card: a total of 150 with 50 by card is booked as 100.
      l.valor = totais[i].dinheiro;
      l.data = Variant(qv::data::Date::Hoje());
      l.conta = Variant(dados[i].conta);
      l.tipoDocumento = 'R';
      // Ties each entry to the contribution it came from, not to a single line.
      l.codDocumento = codigo;
      l.planoContas = Variant(dados[i].planoContas);
      l.centroCusto = Variant(dados[i].centroCusto);
      l.descricao = DescricaoMovimento(descricao, totais[i].descricao);
      qv::finance::Lanca(l);
    }
    // The state changes in the same batch as the entries, so booking and closing go together. A
    // contribution paid wholly by card books nothing here and is still closed.
    c.SetCampo("SITUACAO", std::string(TContribuicao::kFinalizada));
    c.Atualiza();
  });
  return totais;
}

void MarcaImpresso(std::int64_t codigo) {
  TContribuicao c;
  c.SetCarregaSubClasses(false);
  // Does nothing, and raises no error, when the contribution is missing or already marked, which
  // spares a write on each reprint.
  if (!c.Read(std::to_string(codigo)) || c.GetCampo("IMPRESSO").AsString() == "S") return;
  c.SetCampo("IMPRESSO", "S");
  c.Atualiza();
}

// Any payment form other than card reads as cash, the same split the totals use.
std::string DescricaoRecibo(std::string_view tipoOferta, int formaPagamento) {
  // No article: an offering type is any name the church gives it ("DÍZIMO", "OFERTA").
  return "RECEBIMENTO REFERENTE A " + std::string(tipoOferta) + " FORMA DE PAGAMENTO: " +
         (formaPagamento == TcontribuicaoMembro::kCartao ? "CARTÃO" : "DINHEIRO");
}

}  // namespace contribuicao

}  // namespace qv::igreja
