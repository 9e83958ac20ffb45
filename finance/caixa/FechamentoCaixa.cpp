/*
 * Takes a closed cash shift from loading through checking to consolidation and reversal.
 * CarregaCaixa reads the shift's rows and its lists of receipts and outflows into member datasets;
 * Snapshots then keeps copies and works out the difference between checked and calculated totals.
 * SetConferido and AjustaApurado change those totals and recompute the difference. Grava hands the
 * datasets and their copies to the DAOs, stores the accounts chosen in the lists and, when
 * consolidating, posts account movements and employee entries under the shift's code. Estorna
 * finds those entries by that code and undoes them.
 */
#include "finance/caixa/FechamentoCaixa.h"

#include <algorithm>
#include <map>
#include <vector>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "finance/ContaMovimento.h"
#include "finance/Estorno.h"
#include "finance/caixa/FuncionarioDespesa.h"
#include "finance/receber/Lote.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::finance::caixa {

using qv::core::Variant;
using qv::data::Currency;
using qv::data::DataSet;

TCaixa::TCaixa() : TClasseBase("TCaixa") {}

TFechamentoCaixa::TFechamentoCaixa() : TClasseBase("TFechamentoCaixa") {}

void TFechamentoCaixa::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODOPERADOR", qv::core::UsuarioLogado());
}

// Fills the single closing row of a shift from the figures the query calculates. When the query
// returns nothing, ds stays as it was. Fields are matched by name and those that ds lacks are
// skipped, so a new column in the query reaches the record only once the record has it too.
void TFechamentoCaixa::MontaFechamentoCaixa(DataSet& ds, std::int64_t codCaixa) {
  qv::reports::TConsulta c;
  DataSet calculado;
  c.MontaFechamento(calculado, codCaixa);
  if (calculado.IsEmpty()) return;
  if (ds.IsEmpty())
    ds.Append();
  else
    ds.Edit();
  for (int i = 0; i < calculado.FieldCount(); ++i)
    if (auto* f = ds.FindField(calculado.Fields(i).FieldName())) f->SetValue(calculado.Fields(i).Value());
  ds.Post();
}

TConferenciaCaixa::TConferenciaCaixa() : TClasseBase("TConferenciaCaixa") {}

void TConferenciaCaixa::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODOPERADOR", qv::core::UsuarioLogado());
  SetCampo("DATAEDICAO", qv::data::DateTime::Agora());
}

// The operator and the time are overwritten on an update too, so the row names whoever changed it
// last, not whoever created it.
void TConferenciaCaixa::AntesDeAtualizar() {
  TClasseBase::AntesDeAtualizar();
  SetCampo("CODOPERADOR", qv::core::UsuarioLogado());
  SetCampo("DATAEDICAO", qv::data::DateTime::Agora());
}

TDiferencaCaixa::TDiferencaCaixa() : TClasseBase("TDiferencaCaixa") {}

namespace {

// One text for two paths: Grava throws it when the loaded shift is already marked, and the
// connection gives it for the database error registered below.
constexpr const char* kCaixaJaConsolidado = "Caixa já Consolidado";

void RegistraTraducoes() {
  // Initialising a function-local static runs the lambda once per process, however many shifts are
  // created or reversed.
  static const bool feito = [] {
    qv::core::TDAOConexao::RegistraTraducaoErro("QV_CAIXA_JA_CONSOLIDADO", kCaixaJaConsolidado);
    return true;
  }();
  (void)feito;
}

// A missing field, a null and a stored 0 all come back as 0, so the checks for an absent account
// need a single comparison.
std::int64_t Int(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

std::string Txt(const DataSet& ds, std::string_view campo) {
  const auto* f = ds.FindField(campo);
  return f ? f->AsString() : std::string();
}

// Adds up the rows not written off, whose status is anything but B in either case; an inactive
// list sums to zero. It moves the list's cursor and leaves it at the end.
Currency SomaNaoBaixados(DataSet& ds) {
  Currency soma;
  if (!ds.Active()) return soma;
  for (ds.First(); !ds.Eof(); ds.Next())
    if (qv::text::Maiusculas(Txt(ds, "STATUS")) != "B") soma += ds.FieldByName("VALOR").AsCurrency();
  return soma;
}

// The first live (status 'A') row whose plan or cost centre is 0 (`vazioConta`: or empty), or -1.
int LinhaSemConta(DataSet& ds, bool vazioConta, bool soAbertos) {
  if (!ds.Active()) return -1;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (soAbertos && Txt(ds, "STATUS") != "A") continue;
    // A null counts as missing only when vazioConta is set; otherwise only an explicit 0 does.
    auto falta = [&](const char* campo) {
      const auto& f = ds.FieldByName(campo);
      return f.IsNull() ? vazioConta : f.AsInteger() == 0;
    };
    // Returning from inside the loop leaves the cursor on the offending row, and
    // VerificaConsolidacao relies on that to read which of the two accounts is missing.
    if (falta("CODPLANOCONTA") || falta("CODCENTROCUSTO")) return ds.RecNo();
  }
  return -1;
}

// The first row of the chart list of `classe` whose `campo` equals `valor`, 0 when none.
std::int64_t CodigoPor(const char* classe, const char* campo, const Variant& valor) {
  qv::core::TClasseBase c(classe);
  c.SetFiltro(campo, qv::core::tcIgual, valor);
  if (c.CampoExiste("ATIVO")) c.SetFiltro("ATIVO", qv::core::tcIgual, "S");
  auto lista = c.BDToList();
  return lista.empty() ? 0 : lista.front()->GetCampo("CODIGO").AsInt64();
}

// The old field definitions are dropped first, so the copy takes the structure of its source as
// well as its rows.
void CopiaDataSet(const DataSet& de, DataSet& para) {
  para.Close();
  para.ClearFieldDefs();
  para.CopyFrom(de, true);
}

// The list filled when a shift has rows; a list's fields come from its query.
void Esvazia(DataSet& ds) {
  // A filter left on from the previous shift would go on hiding rows of the next one.
  ds.SetFiltered(false);
  if (ds.Active()) ds.EmptyDataSet();
}

}  // namespace

TurnoCaixa::TurnoCaixa() { RegistraTraducoes(); }

std::int64_t TurnoCaixa::Codigo() const { return Int(dados, "CODIGO"); }

bool TurnoCaixa::Consolidado() const { return Txt(dados, "CONFERIDO") == "S"; }

std::int64_t TurnoCaixa::Funcionario() const { return Int(dados, "CODFUNCIONARIO"); }

DataSet& TurnoCaixa::Lista(Relacao r) {
  switch (r) {
    case Relacao::Cartao: return cartao;
    case Relacao::Cheque: return cheque;
    case Relacao::Despesa: return despesa;
    case Relacao::Notas: return notas;
    case Relacao::Sangria: return sangria;
    case Relacao::Suprimento: return suprimento;
    case Relacao::CreditoUso: return creditoUso;
    case Relacao::CarteiraDigital: return carteiras;
    case Relacao::Transferencia: return transferencias;
  }
  return cartao;
}

void TurnoCaixa::Le(qv::core::TClasseBase& obj, DataSet& ds) {
  if (!ds.HasFields()) obj.CriaCamposCDS(ds, true);
  obj.BDToClientDataset(ds);
}

// Empties the list before asking for its rows, so a shift without rows of this kind shows none
// instead of those of the shift loaded before.
void TurnoCaixa::CarregaRelacao(Relacao r, std::int64_t c, DataSet& ds) {
  Esvazia(ds);
  qv::reports::TConsulta q;
  switch (r) {
    case Relacao::Cartao: q.GetRelacaoCartao(c, ds); break;
    case Relacao::Cheque: q.GetRelacaoCheque(c, ds); break;
    case Relacao::Despesa: q.GetRelacaoDespesa(c, ds); break;
    case Relacao::Notas: q.GetRelacaoTitulo(c, ds); break;
    case Relacao::Sangria: q.GetRelacaoSangria(c, ds); break;
    case Relacao::Suprimento: q.GetRelacaoSuprimento(c, ds); break;
    case Relacao::CreditoUso: q.GetRelacaoCreditoUso(c, ds); break;
    case Relacao::CarteiraDigital: q.GetRelacaoCarteiraDigital(c, ds); break;
    case Relacao::Transferencia: q.GetRelacaoTransferenciaBancaria(c, ds); break;
  }
}

// The order matters. CarregaRegistros throws for an unknown or open shift before any list is
// fetched, the wallet accounts need the lists, and Snapshots needs the lists for its totals.
void TurnoCaixa::CarregaCaixa(std::int64_t codigo) {
  CarregaRegistros(codigo);
  qv::core::EmUmPedido([&] {
    for (Relacao r : {Relacao::Cartao, Relacao::Cheque, Relacao::Despesa, Relacao::Notas, Relacao::Sangria,
                      Relacao::Suprimento, Relacao::CreditoUso, Relacao::CarteiraDigital, Relacao::Transferencia})
      CarregaRelacao(r, codigo, Lista(r));
  });
  DefineContasCarteiras();
  Snapshots();
}

void TurnoCaixa::CarregaRegistros(std::int64_t codigo) {
  for (auto* ds : {&dados, &conferencia, &fechamento, &diferenca, &conferenciaOld, &fechamentoOld, &diferencaOld})
    if (ds->Active()) ds->EmptyDataSet();
  // These objects and their filters are declared outside the block so that they outlive the whole
  // request.
  TCaixa caixa;
  TConferenciaCaixa conf;
  TFechamentoCaixa fech;
  TDiferencaCaixa dif;
  qv::core::EmUmPedido([&] {
    caixa.SetFiltro("CODIGO", qv::core::tcIgual, Variant(codigo));
    Le(caixa, dados);
    for (qv::core::TClasseBase* c : std::initializer_list<qv::core::TClasseBase*>{&conf, &fech, &dif})
      c->SetFiltro("CODCAIXA", qv::core::tcIgual, Variant(codigo));
    Le(conf, conferencia);
    Le(fech, fechamento);
    Le(dif, diferenca);
  });
  if (dados.IsEmpty()) throw qv::core::AppError("Caixa não localizado.");
  // A shift still open cannot be edited. Its row is removed before the throw, so the object does
  // not go on holding it as the loaded shift.
  if (Txt(dados, "STATUS") == "A") {
    dados.EmptyDataSet();
    throw qv::core::AppError("Caixa Aberto", "Não é possível editar o caixa.");
  }
}

void TurnoCaixa::DefineContasCarteiras() {
  // Wallet receipts without accounts take the company's configured ones (stored on the next save).
  bool semConta = false;
  // A first pass only looks for an open receipt without an account, so the company's configuration
  // is read just when it is needed.
  for (carteiras.First(); !carteiras.Eof(); carteiras.Next())
    if (Txt(carteiras, "STATUS") == "A" &&
        (Int(carteiras, "CODPLANOCONTA") == 0 || Int(carteiras, "CODCENTROCUSTO") == 0))
      semConta = true;
  if (semConta) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocPicPay);
    const std::int64_t plano = cfg.PicPay().planodecontas(), centro = cfg.PicPay().centrocusto();
    if (plano > 0 || centro > 0)
      for (carteiras.First(); !carteiras.Eof(); carteiras.Next()) {
        if (Txt(carteiras, "STATUS") != "A") continue;
        carteiras.Edit();
        // Only the empty account is filled, and only from a positive setting. With plan 12 and
        // centre 5 configured, a receipt with plan 0 and centre 7 ends with 12 and 7.
        if (plano > 0 && Int(carteiras, "CODPLANOCONTA") == 0) carteiras.FieldByName("CODPLANOCONTA").SetValue(plano);
        if (centro > 0 && Int(carteiras, "CODCENTROCUSTO") == 0)
          carteiras.FieldByName("CODCENTROCUSTO").SetValue(centro);
        carteiras.Post();
      }
  }
}

void TurnoCaixa::Snapshots() {
  // These two copies are taken before the recalculation below, so whatever it changes differs from
  // the copy when GravaFechamento hands both to the DAO.
  CopiaDataSet(diferenca, diferencaOld);
  CopiaDataSet(fechamento, fechamentoOld);
  if (!conferencia.IsEmpty()) {
    TotalizaMovimentos();
    CopiaDataSet(conferencia, conferenciaOld);
  } else {
    CriaConferencia();
  }
  // The difference comes last because it is computed from both the checking row and the
  // recalculated closing.
  RecalculaFechamento();
  CalculaDiferenca();
}

// Starts the checking row of a shift that has none, with the shift's own values as the first
// proposal. Snapshots calls it only when no row was loaded, so after a load conferencia has a row
// to edit.
void TurnoCaixa::CriaConferencia() {
  conferencia.Append();
  for (int i = 0; i < conferencia.FieldCount(); ++i) {
    auto& f = conferencia.Fields(i);
    if (const auto* d = dados.FindField(f.FieldName())) f.SetValue(d->Value());
  }
  // The copy by name also brought the shift's key and its CONFERIDO. The key is cleared because
  // this is a new record of another table, and the mark starts at N.
  conferencia.FieldByName("CODIGO").Clear();
  conferencia.FieldByName("CODCAIXA").SetValue(Codigo());
  conferencia.FieldByName("CONFERIDO").SetValue("N");
  // Default accounts are looked up by fixed codes in the charts. When none is found the field
  // keeps what it had, and VerificaConsolidacao asks for it if there is cash to post.
  if (auto c = CodigoPor("TCentroCusto", "CODIGOEXTERNO", Variant(1)))
    conferencia.FieldByName("CODCENTROCUSTO").SetValue(c);
  if (auto p = CodigoPor("TPlanoConta", "CODIGOPLANO", Variant("1.01.001")))
    conferencia.FieldByName("CODPLANOCONTA").SetValue(p);
  if (auto c = CodigoPor("TConta", "CODIGOEXTERNO", Variant(1))) conferencia.FieldByName("CODCONTARECEB").SetValue(c);
  conferencia.Post();
  TotalizaMovimentos();
  // An empty old copy means there is no earlier row to compare the new one with.
  if (conferenciaOld.Active()) conferenciaOld.EmptyDataSet();
}

Currency TurnoCaixa::TotalizaSangrias() { return SomaNaoBaixados(sangria); }
Currency TurnoCaixa::TotalizaSuprimentos() { return SomaNaoBaixados(suprimento); }
Currency TurnoCaixa::TotalizaDespesas() { return SomaNaoBaixados(despesa); }

void TurnoCaixa::TotalizaMovimentos() {
  if (conferencia.IsEmpty()) return;
  const Currency s = TotalizaSangrias(), u = TotalizaSuprimentos(), d = TotalizaDespesas();
  conferencia.Edit();
  conferencia.FieldByName("SANGRIA").SetValue(s);
  conferencia.FieldByName("SUPRIMENTO").SetValue(u);
  conferencia.FieldByName("DESPESA").SetValue(d);
  conferencia.Post();
}

void TurnoCaixa::RecalculaFechamento() {
  // A consolidated shift keeps the closing figures it was consolidated with; later changes to its
  // receipts do not alter them here.
  if (Consolidado()) return;
  TFechamentoCaixa::MontaFechamentoCaixa(fechamento, Codigo());
  if (fechamento.IsEmpty()) return;
  fechamento.Edit();
  fechamento.FieldByName("CONFERIDO").SetValue("N");
  fechamento.FieldByName("CODCAIXA").SetValue(Codigo());
  fechamento.Post();
}

void TurnoCaixa::SetConferido(std::string_view campo, Currency valor) {
  conferencia.Edit();
  conferencia.FieldByName(campo).SetValue(valor);
  conferencia.Post();
  CalculaDiferenca();
}

// Keeps one difference row per shift, added the first time and edited afterwards. It must run
// after any change to the checked or calculated totals, since GravaFechamento stores the row as it
// stands.
void TurnoCaixa::CalculaDiferenca() {
  if (!diferenca.Active()) return;
  const TotaisCaixa d = Diferenca(Conferencia(), Apurado());
  if (diferenca.IsEmpty())
    diferenca.Append();
  else
    diferenca.Edit();
  d.NoRegistro(diferenca);
  diferenca.FieldByName("CODCAIXA").SetValue(Codigo());
  diferenca.Post();
}

void TurnoCaixa::AjustaApurado(Especie especie, Currency valor, int sinal) {
  TotaisCaixa f = Apurado();
  caixa::AjustaApurado(f, especie, valor, sinal);
  if (fechamento.IsEmpty())
    fechamento.Append();
  else
    fechamento.Edit();
  f.NoRegistro(fechamento);
  fechamento.Post();
  // Expenses, withdrawals and cash supplies also have totals in the checking row. Those are summed
  // again from the lists, so the list must already hold the change when this is called.
  if (especie == Especie::Despesa || especie == Especie::Sangria || especie == Especie::Suprimento)
    TotalizaMovimentos();
  CalculaDiferenca();
}

// Builds the message with the tab where the field is, dropping the shortcut mark: "C&heque"
// becomes "Cheque". Without a tab it is the message alone.
std::string RecusaConsolidacao::Texto() const {
  std::string nome;
  for (char c : aba)
    if (c != '&') nome += c;  // the tab's shortcut mark
  return nome.empty() ? mensagem : mensagem + "\nO campo fica na aba \"" + nome + "\".";
}

// Returns the first reason that stops a consolidation, or nullopt. Cash accounts are required only
// when cash sales are above zero, the same condition under which GravaFechamento posts them.
std::optional<RecusaConsolidacao> TurnoCaixa::VerificaConsolidacao() const {
  const TotaisCaixa c = Conferencia();
  const Currency vendas = VendasDinheiro(c);
  if (vendas < 0) return RecusaConsolidacao{"Atenção valor de caixa não pode ser realizado com valor em dinheiro negativo", ""};
  if (vendas > 0) {
    if (Int(conferencia, "CODPLANOCONTA") == 0)
      return RecusaConsolidacao{"Favor preencher plano de contas do recebimento em dinheiro", "&Dinheiro"};
    if (Int(conferencia, "CODCENTROCUSTO") == 0)
      return RecusaConsolidacao{"Favor preencher centro de custo do recebimento em dinheiro", "&Dinheiro"};
    if (Int(conferencia, "CODCONTARECEB") == 0)
      return RecusaConsolidacao{"Favor preencher conta do recebimento em dinheiro", "&Dinheiro"};
  }
  struct Regra {
    const DataSet* ds;
    bool vazioConta;
    bool soAbertos;
    const char* plano;
    const char* centro;
    const char* aba;
  };
  // The order of the rows decides which refusal is shown first. Transfers are checked whatever
  // their status, the other lists only in their open rows; wallets and transfers also refuse a
  // null account.
  const Regra regras[] = {
      {&cartao, false, true, "Favor preencher plano de contas dos cartões", "Favor preencher centro de custo dos cartões",
       "&Cartao"},
      {&cheque, false, true, "Favor preencher plano de contas dos cheques", "Favor preencher centro de custo dos cheques",
       "C&heque"},
      {&notas, false, true, "Favor preencher plano de contas das notas", "Favor preencher centro de custo das notas",
       "&Notas"},
      {&carteiras, true, true, "Favor preencher plano de contas dos recebimentos carteira digitais",
       "Favor preencher centro de custo dos recebimentos carteira digitais", "Carteiras Digitais"},
      {&transferencias, true, false, "Favor preencher plano de contas dos recebimentos Transferência Bancária",
       "Favor preencher centro de custo dos recebimentos Transferência Bancária", "Transf. Bancária"},
  };
  for (const auto& r : regras) {
    // The const is cast away because walking a dataset moves its cursor; the rows themselves are
    // not changed.
    auto& ds = const_cast<DataSet&>(*r.ds);
    if (LinhaSemConta(ds, r.vazioConta, r.soAbertos) < 0) continue;
    // The cursor is still on the row found. If its cost centre is filled, the plan is what is
    // missing; if both are missing, the cost centre is asked for first.
    return RecusaConsolidacao{Int(ds, "CODCENTROCUSTO") != 0 ? r.plano : r.centro, r.aba};
  }
  // An open transfer's money goes to its receiving account: one without would post to no account.
  auto& t = const_cast<DataSet&>(transferencias);
  if (t.Active() && t.FindField("CONTA"))
    for (t.First(); !t.Eof(); t.Next())
      if (Txt(t, "STATUS") == "A" && Int(t, "CONTA") == 0)
        return RecusaConsolidacao{"Favor preencher conta de recebimento das transferências bancárias", "Transf. Bancária"};
  auto& d = const_cast<DataSet&>(despesa);
  if (d.Active())
    for (d.First(); !d.Eof(); d.Next()) {
      if (Int(d, "CODPLANOCONTA") != 0 && Int(d, "CODCENTROCUSTO") != 0 && Int(d, "CODCONTAMOVIMENTO") != 0) continue;
      if (Int(d, "CODCENTROCUSTO") == 0) return RecusaConsolidacao{"Favor preencher centro de custo das despesas", "D&espesa"};
      return RecusaConsolidacao{Int(d, "CODCONTAMOVIMENTO") == 0 ? "Favor preencher conta movimento das despesas"
                                                                  : "Favor preencher plano de contas das despesas",
                                "D&espesa"};
    }
  return std::nullopt;
}

std::string TurnoCaixa::Descricao(const char* prefixo, const std::string& referencia) const {
  return std::string(prefixo) + " " + referencia + " (PDV:" + Txt(dados, "NOMEPDV") + " - TURNO:" +
         Txt(dados, "TURNO") + ")";
}

// Inserts one account movement, C for money in and D for money out. A missing date becomes today.
// CODCAIXA ties the movement to the shift, and Estorna finds it again by that field alone, so a
// posting without it would survive a reversal.
void TurnoCaixa::Lanca(char tipo, Currency valor, const Variant& data, std::int64_t conta, char tipoDocumento,
                       std::int64_t documento, std::int64_t plano, std::int64_t centro, const std::string& descricao) {
  TContaMovimento m;
  m.SetCampo("DESCRICAO", TContaMovimento::DescricaoGravavel(descricao));
  m.SetCampo("VALOR", valor);
  m.SetCampo("TIPO", std::string(1, tipo));
  m.SetCampo("DATA", data.IsEmptyOrNull() ? Variant(qv::data::Date::Hoje()) : data);
  m.SetCampo("CODCONTA", conta);
  m.SetCampo("TIPODOCUMENTO", std::string(1, tipoDocumento));
  m.SetCampo("CODDOCUMENTO", documento);
  m.SetCampo("CODPLANOCONTAS", plano);
  m.SetCampo("CODCENTROCUSTO", centro);
  m.SetCampo("CODCAIXA", Codigo());
  m.Insere();
}

// Rows that take the same accounts go in one statement: a shift of thousands of receipts usually
// has a handful of account combinations.
void TurnoCaixa::GravaContasRelacao(Relacao relacao, const char* classe, const std::vector<std::string>& campos,
                                    bool soAbertos) {
  DataSet& ds = Lista(relacao);
  if (!ds.Active()) return;
  qv::core::TClasseBase obj(classe);
  std::map<std::string, std::vector<std::int64_t>> grupos;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (soAbertos && Txt(ds, "STATUS") != "A") continue;
    // The SET text is also the grouping key. If rows 10 and 11 have plan 3 and centre 4 and row 12
    // only plan 3, two statements go out: one for 10 and 11, one for 12.
    std::string set;
    for (const auto& campo : campos) {
      const std::int64_t v = Int(ds, campo);
      // An account not filled in is left out of the update, so it does not overwrite the one
      // stored. A row with none filled joins no group.
      if (v <= 0) continue;
      set += (set.empty() ? "" : ", ") + obj.CampoByName(campo)->NomeBancoDados() + " = " + std::to_string(v);
    }
    if (!set.empty()) grupos[set].push_back(Int(ds, "CODIGO"));
  }
  const std::string chave = obj.CampoByName("CODIGO")->NomeBancoDados();
  // The status is tested again in the database, so a row written off since the list was loaded
  // keeps its accounts.
  const std::string aberto =
      soAbertos ? " AND " + obj.CampoByName("STATUS")->NomeBancoDados() + " = 'A'" : std::string();
  auto& gw = qv::core::GatewaySQL();
  for (const auto& [set, codigos] : grupos) {
    std::string lista;
    for (auto c : codigos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
    gw.Executa("UPDATE " + obj.TabelaPropria() + " SET " + set + " WHERE " + chave + " IN (" + lista + ")" + aberto,
               classe);
  }
}

void TurnoCaixa::GravaContasNotas() {
  GravaContasRelacao(Relacao::Notas, "TTituloReceber", {"CODPLANOCONTA", "CODCENTROCUSTO"}, true);
}

void TurnoCaixa::GravaContasCartao() {
  GravaContasRelacao(Relacao::Cartao, "TCartao", {"CODADMINISTRADORA", "CODPLANOCONTA", "CODCENTROCUSTO"}, true);
}

void TurnoCaixa::GravaContasCheque() {
  GravaContasRelacao(Relacao::Cheque, "TChequeReceber", {"CODPLANOCONTA", "CODCENTROCUSTO"}, true);
}

void TurnoCaixa::GravaDespesas(bool consolidar) {
  GravaContasRelacao(Relacao::Despesa, "TDespesa", {"CODPLANOCONTA", "CODCENTROCUSTO", "CODCONTAMOVIMENTO"}, false);
  if (!consolidar || !despesa.Active()) return;
  const std::string fechamentoTexto = dados.FieldByName("DATAHORAFECHAMENTO").AsString();
  for (despesa.First(); !despesa.Eof(); despesa.Next()) {
    // The same test as in SomaNaoBaixados, so the expenses posted are those counted in the shift's
    // total.
    if (qv::text::Maiusculas(Txt(despesa, "STATUS")) == "B") continue;
    Lanca('D', despesa.FieldByName("VALOR").AsCurrency(), despesa.FieldByName("DATAHORA").Value(),
          Int(despesa, "CODCONTAMOVIMENTO"), 'D', Int(despesa, "CODIGO"), Int(despesa, "CODPLANOCONTA"),
          Int(despesa, "CODCENTROCUSTO"), Descricao("VALOR DESP. FC", fechamentoTexto));
  }
}

void TurnoCaixa::GravaContasCarteiraDigital() {
  GravaContasRelacao(Relacao::CarteiraDigital, "TCarteiraDigital", {"CODPLANOCONTA", "CODCENTROCUSTO"}, true);
}

void TurnoCaixa::GravaContasTransferencia() {
  GravaContasRelacao(Relacao::Transferencia, "TTransferenciaBancaria", {"CODPLANOCONTA", "CODCENTROCUSTO", "CONTA"},
                     true);
}

std::string TurnoCaixa::GravaFechamento(bool consolidar) {
  std::string avisos;
  // The shift's own rows are written first, then the accounts of the lists; a plain save ends
  // there. What follows the early return posts money and runs only on consolidation.
  qv::core::TDao<TConferenciaCaixa>::ProcessaCrudObjetoInCds(conferencia, conferenciaOld);
  qv::core::TDao<TDiferencaCaixa>::ProcessaCrudObjetoInCds(diferenca, diferencaOld);
  qv::core::TDao<TFechamentoCaixa>::ProcessaCrudObjetoInCds(fechamento, fechamentoOld);
  GravaContasNotas();
  GravaContasCartao();
  GravaContasCheque();
  GravaDespesas(consolidar);
  GravaContasCarteiraDigital();
  GravaContasTransferencia();
  if (!consolidar) return avisos;
  const TotaisCaixa c = Conferencia();
  const std::string fechamentoTexto = dados.FieldByName("DATAHORAFECHAMENTO").AsString();
  const Currency vendas = VendasDinheiro(c);
  if (vendas > 0)
    Lanca('C', vendas, dados.FieldByName("DATAHORAFECHAMENTO").Value(), Int(conferencia, "CODCONTARECEB"), 'D',
          Int(conferencia, "CODIGO"), Int(conferencia, "CODPLANOCONTA"), Int(conferencia, "CODCENTROCUSTO"),
          Descricao("VALOR DINH. FC", fechamentoTexto));
  if (c.transferenciaBancaria > 0 && transferencias.Active()) {
    Currency postado;
    for (transferencias.First(); !transferencias.Eof(); transferencias.Next()) {
      // Written-off transfers are no money of the shift.
      if (Txt(transferencias, "STATUS") != "A") continue;
      const Currency v = transferencias.FieldByName("VALOR").AsCurrency();
      postado += v;
      Lanca('C', v, transferencias.FieldByName("DATAMOVIMENTO").Value(), Int(transferencias, "CONTA"), 'A',
            Int(transferencias, "CODIGO"), Int(transferencias, "CODPLANOCONTA"),
            Int(transferencias, "CODCENTROCUSTO"),
            Descricao("VALOR TRANSFERÊNCIA", Txt(transferencias, "DOCUMENTO")));
    }
    // A disagreement does not stop the consolidation. With 300 checked and open transfers of 200,
    // the 200 are posted and the caller receives a warning with both sums.
    if (postado != c.transferenciaBancaria)
      avisos += "As transferências em aberto somam R$ " + postado.Formata() +
                ", diferente do valor conferido de R$ " + c.transferenciaBancaria.Formata() + ".";
  }
  const TotaisCaixa d = Diferenca(c, Apurado());
  const auto data = dados.FieldByName("DATAABERTURA").AsDate();
  if (d.valeFuncionario > 0)
    InsereDespesaCaixa(Funcionario(), Codigo(), kVale, kDebito, data, d.valeFuncionario);
  // The sign picks the side and the amount recorded is positive: a total of -15 becomes a debit of
  // 15, and zero records nothing. The employee's voucher is a separate entry, made just before.
  const Currency total = TotalDiferenca(d);
  if (total > 0) InsereDespesaCaixa(Funcionario(), Codigo(), kQuebraCaixa, kCredito, data, total);
  if (total < 0) InsereDespesaCaixa(Funcionario(), Codigo(), kQuebraCaixa, kDebito, data, -total);
  return avisos;
}

std::string TurnoCaixa::Grava(bool consolidar) {
  if (!Carregado()) throw qv::core::AppError("Informe um caixa para continuar!");
  if (consolidar) {
    if (Consolidado()) throw qv::core::AppError(kCaixaJaConsolidado);
    if (auto r = VerificaConsolidacao()) throw qv::core::AppError(r->mensagem);
  }
  std::string avisos;
  // Sets the mark on the rows in memory, before the save so that the checking and closing rows are
  // stored with S. Empty datasets are skipped, as they have no row to edit.
  auto marca = [&](const char* valor) {
    for (DataSet* ds : {&dados, &conferencia, &fechamento}) {
      if (ds->IsEmpty()) continue;
      ds->Edit();
      ds->FieldByName("CONFERIDO").SetValue(valor);
      ds->Post();
    }
  };
  if (consolidar) marca("S");
  try {
    receber::EmLoteRepassando("TCaixa", [&] {
      auto& gw = qv::core::GatewaySQL();
      if (consolidar)
        gw.Executa("SELECT caixa.marca_caixa_consolidado(" + std::to_string(Codigo()) + ", " +
                       std::to_string(qv::core::EmpresaLogada()) + ")",
                   "TCaixa");
      avisos = GravaFechamento(consolidar);
    });
  } catch (...) {
    // Consolidado() reads the row in memory; without this, a second try after a failure would be
    // refused as already consolidated.
    if (consolidar) marca("N");
    throw;
  }
  // The lists are as saved; the shift's own rows come back with their keys.
  CarregaRegistros(Codigo());
  // Takes new copies, so the next save compares with what has just been stored.
  Snapshots();
  return avisos;
}

void TurnoCaixa::Estorna(std::int64_t codigo) {
  RegistraTraducoes();
  TCaixa caixa;
  if (!caixa.Read(std::to_string(codigo))) throw qv::core::AppError("Caixa não localizado.");
  if (caixa.GetCampo("CONFERIDO").AsString() == "N")
    throw qv::core::AppError("Atenção!", "Não é possível estornar caixas não consolidados.");
  // Lists the shift's movements of one type that are not reversed yet, in order of their code.
  // Skipping reversed ones matters when a shift is consolidated again: only the postings of the
  // latest round are undone.
  auto vivos = [&](const char* tipo) {
    TContaMovimento f;
    f.SetFiltro("CODCAIXA", qv::core::tcIgual, Variant(codigo));
    f.SetFiltro("ESTORNADO", qv::core::tcIgual, "N");
    f.SetFiltro("TIPO", qv::core::tcIgual, tipo);
    std::vector<std::shared_ptr<TContaMovimento>> r;
    for (auto& o : f.BDToList()) r.push_back(std::dynamic_pointer_cast<TContaMovimento>(o));
    std::erase(r, nullptr);
    std::sort(r.begin(), r.end(), [](const auto& a, const auto& b) {
      return a->GetCampo("CODIGO").AsInt64() < b->GetCampo("CODIGO").AsInt64();
    });
    return r;
  };
  const auto debitos = vivos("D");
  const auto creditos = vivos("C");
  TFuncionarioDespesa fd;
  fd.SetFiltro("CODCAIXA", qv::core::tcIgual, Variant(codigo));
  fd.SetFiltro("ESTORNADO", qv::core::tcIgual, "N");
  const auto despesas = fd.BDToList();

  // The movements, the three marks and the employee entries go in one batch. The shift is found by
  // CODIGO, its checking and closing rows by CODCAIXA, and with the marks back at N it can be
  // consolidated again.
  receber::EmLoteRepassando("TEstorno", [&] {
    TEstorno::ContaMovimento(creditos);
    TEstorno::ContaMovimento(debitos);
    const std::string c = std::to_string(codigo);
    qv::core::TDao<TCaixa>::Update({"CONFERIDO"}, {Variant("N")}, {"CODIGO"}, {0}, {Variant(codigo)}, false);
    qv::core::TDao<TConferenciaCaixa>::Update({"CONFERIDO"}, {Variant("N")}, {"CODCAIXA"}, {0}, {Variant(codigo)},
                                              false);
    qv::core::TDao<TFechamentoCaixa>::Update({"CONFERIDO"}, {Variant("N")}, {"CODCAIXA"}, {0}, {Variant(codigo)},
                                             false);
    for (const auto& o : despesas) EstornaDespesaFuncionario(*o);
  });
}

}  // namespace qv::finance::caixa
