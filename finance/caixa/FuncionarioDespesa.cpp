/*
 * Turns employee expense entries into payable or receivable titles, and undoes them.
 * GerarFinanceiro nets the marked entries into one title and writes its code back on each entry;
 * EstornaDespesaFuncionario later follows that link to close the title and book an opposite entry.
 * The two share the GEROUFINANCEIRO, TIPOTITULOGERADO and ESTORNADO marks, so a change to what one
 * writes must be matched in the other.
 */
#include "finance/caixa/FuncionarioDespesa.h"

#include "core/base/Erros.h"
#include "core/data/Dao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "finance/pagar/TituloPagar.h"
#include "finance/receber/Lote.h"
#include "finance/receber/TituloReceber.h"
#include "platform/data/Utf8.h"

namespace qv::finance::caixa {

using qv::core::Variant;
using qv::data::Currency;

TFuncionarioDespesa::TFuncionarioDespesa() : TClasseBase("TFuncionarioDespesa") {}

// Company and user come from the session and replace whatever the caller had set in those two
// fields.
void TFuncionarioDespesa::AntesDeInserir() {
  TClasseBase::AntesDeInserir();
  SetCampo("CODEMPRESA", qv::core::EmpresaLogada());
  SetCampo("CODUSUARIO", qv::core::UsuarioLogado());
}

// Signed from the employee's side: credits add and debits subtract, so credits of 50 and a debit
// of 30 give +20, while a credit of 20 and a debit of 50 give -30. An empty list gives zero.
Currency SaldoDespesas(const std::vector<DespesaMarcada>& despesas) {
  Currency s;
  for (const auto& d : despesas) s += d.creditoDebito == kDebito ? -d.valor : d.valor;
  return s;
}

// Names of up to 40 characters stay whole. A longer one keeps its first 35 plus three dots, so 41
// characters become 38. Length is counted by the UTF-8 helpers, so an accented letter is not cut
// in half.
std::string NomeNoTitulo(std::string_view nome) {
  if (qv::data::utf8::Length(nome) <= 40) return std::string(nome);
  return qv::data::utf8::Truncate(nome, 35) + "...";
}

namespace {

// One UPDATE of `classe` in the open batch, with no record hooks: set-based marks of other records.
void Atualiza(const char* classe, const std::vector<std::string>& campos, const std::vector<Variant>& valores,
              const std::vector<std::string>& filtros, const std::vector<Variant>& valoresFiltro) {
  qv::core::TClasseBase obj(classe);
  // The object serves only as the class mapping for MontaUpdate. An empty statement means there is
  // nothing to run.
  const std::string sql = qv::core::TDao<qv::core::TClasseBase>::MontaUpdate(
      obj, campos, valores, filtros, std::vector<int>(filtros.size(), 0), valoresFiltro);
  if (!sql.empty()) qv::core::GatewaySQL().Executa(sql, classe);
}

}  // namespace

// The checks on the list itself run before the batch opens; the checks that need the database run
// inside it.
TituloGerado GerarFinanceiro(const std::vector<DespesaMarcada>& despesas, const std::string& nomeFuncionario) {
  if (despesas.empty()) throw qv::core::AppError("É necessário marcar pelo menos um registro para continuar!");
  const std::int64_t funcionario = despesas.front().funcionario;
  for (const auto& d : despesas)
    if (d.funcionario != funcionario) throw qv::core::AppError("Só é permitido selecionar despesas do mesmo funcionário.");
  const Currency saldo = SaldoDespesas(despesas);
  // A zero balance would fit neither title type, since the sign alone decides between payable and
  // receivable.
  if (saldo == 0) throw qv::core::AppError("Total de despesas selecionadas apresenta um total zerado!");

  TituloGerado r;
  // The title carries the absolute value and its type carries the direction: a balance of -30
  // becomes a receivable of 30, +20 a payable of 20.
  r.valor = saldo < 0 ? -saldo : saldo;
  r.tipo = saldo > 0 ? kTituloPagar : kTituloReceber;
  const std::string descricao = "DESPESA FUNCIONÁRIO:" + NomeNoTitulo(nomeFuncionario);
  const auto agora = qv::data::Date::Hoje();
  receber::EmLoteRepassando("TFuncionarioDespesa", [&] {
    // The settled expenses must still be open: another workstation may have settled them.
    for (const auto& d : despesas) {
      TFuncionarioDespesa e;
      // An entry that can no longer be read is refused like one already settled or reversed. The
      // whole list is checked before the first write.
      if (!e.Read(std::to_string(d.codigo)) || e.GetCampo("GEROUFINANCEIRO").AsString() == "S" ||
          e.GetCampo("ESTORNADO").AsString() == "S")
        throw qv::core::AppError("Só é permitido selecionar despesas que não tenha gerado financeiro",
                                 "Pesquise novamente.");
    }
    // The employee's code goes into the title as supplier or customer, so the person record must
    // carry those roles. Both flags are set whichever title follows, and the record is saved only
    // if one changed.
    qv::core::TClasseBase pessoa("TPessoa");
    if (pessoa.Read(std::to_string(funcionario))) {
      bool mudou = false;
      for (const char* flag : {"CLIENTE", "FORNECEDOR"})
        if (pessoa.GetCampo(flag).AsString() != "S") {
          pessoa.SetCampo(flag, "S");
          mudou = true;
        }
      if (mudou) pessoa.Atualiza();
    }
    if (r.tipo == kTituloPagar) {
      TTituloPagar t;
      t.SetCampo("VENCIMENTO", agora);
      t.SetCampo("DATATITULO", agora);
      t.SetCampo("DATACOMPENSACAO", agora);
      t.SetCampo("VALOR", r.valor);
      t.SetCampo("CODDOCUMENTO", 0);
      t.SetCampo("CODFORNECEDOR", funcionario);
      t.SetCampo("NUMEROTITULO", "FUNCIONARIO-DESPESA");
      t.SetCampo("DESCRICAO", descricao);
      // EstornaDespesaFuncionario filters on this same document type to find the title; change
      // both together. The receivable branch has the same tie with its "9".
      t.SetCampo("TIPODOCUMENTO", 5);
      t.SetCampo("PARCELA", 1);
      t.SetCampo("NUMPARCELAS", 1);
      t.SetCampo("STATUS", "A");
      t.SetCampo("ORIGEMDOCUMENTO", 7);
      t.Insere();
      r.codigo = t.GetCampo("CODIGO").AsInt64();
    } else {
      TTituloReceber t;
      t.SetCampo("VENCIMENTO", agora);
      t.SetCampo("DATATITULO", agora);
      t.SetCampo("DATACOMPENSACAO", agora);
      t.SetCampo("VALOR", r.valor);
      t.SetCampo("CODCLIENTE", funcionario);
      t.SetCampo("NUMEROTITULO", "FUNCIONAIO-DESPESA");
      t.SetCampo("DESCRICAO", descricao);
      t.SetCampo("STATUS", "A");
      t.SetCampo("TIPODOCUMENTO", "9");
      t.SetCampo("PARCELA", 1);
      t.SetCampo("NUMPARCELAS", 1);
      t.Insere();
      r.codigo = t.GetCampo("CODIGO").AsInt64();
    }
    if (r.codigo <= 0) throw qv::core::AppError("Erro ao Incluir", "O título não recebeu código.");
    // The title code alone does not tell which table it belongs to, so the type is stored beside
    // it for the reversal to choose by.
    for (const auto& d : despesas)
      Atualiza("TFuncionarioDespesa", {"CODTITULO", "GEROUFINANCEIRO", "TIPOTITULOGERADO"},
               {Variant(r.codigo), Variant("S"), Variant(r.tipo)}, {"CODIGO", "CODEMPRESA"},
               {Variant(d.codigo), Variant(qv::core::EmpresaLogada())});
  });
  return r;
}

// The shift is tested first, so an entry that both belongs to a shift and has a title gets the
// shift message. A shift code of zero or less means no shift.
void ValidaExclusaoDespesa(std::int64_t codCaixa, std::string_view gerouFinanceiro) {
  if (codCaixa >= 1)
    throw qv::core::AppError("Despesa pertence a um caixa. Exclusão não permitida, necessário estorno do caixa!");
  if (gerouFinanceiro == "S") throw qv::core::AppError("Despesa já gerou financeiro. Exclusão não permitida.");
}

// The entry starts with GEROUFINANCEIRO 'N', so GerarFinanceiro will accept it. The posting date
// is today, while the movement date is the caller's.
void InsereDespesaCaixa(std::int64_t funcionario, std::int64_t caixa, int tipo, int creditoDebito,
                        qv::data::Date movimento, Currency valor) {
  TFuncionarioDespesa d;
  d.SetCampo("CODFUNCIONARIO", funcionario);
  d.SetCampo("CODCAIXA", caixa);
  d.SetCampo("CODTIPODESPESA", tipo);
  d.SetCampo("CREDITODEBITO", creditoDebito);
  d.SetCampo("DATALANCAMENTO", qv::data::Date::Hoje());
  d.SetCampo("DATAMOVIMENTO", movimento);
  d.SetCampo("VALOR", valor);
  d.SetCampo("GEROUFINANCEIRO", "N");
  d.Insere();
}

// An entry without a title is simply deleted; one with a title stays and is countered. No batch is
// opened here, so the caller's batch is what keeps the steps together.
void EstornaDespesaFuncionario(const qv::core::TClasseBase& despesa) {
  const std::int64_t codigo = despesa.GetCampo("CODIGO").AsInt64();
  if (despesa.GetCampo("GEROUFINANCEIRO").AsString() != "S") {
    TFuncionarioDespesa d;
    d.SetCampo("CODIGO", codigo);
    d.Apagar();
    return;
  }
  // The title is written off with a zero amount, so no payment is recorded. The status filter
  // limits this to a title still 'A'; one in another status is left as it is.
  const Variant titulo = despesa.GetCampo("CODTITULO");
  const char* const motivo = "Estorno de Despesa de Funcionário";
  if (despesa.GetCampo("TIPOTITULOGERADO").AsInt64() == kTituloReceber)
    Atualiza("TTituloReceber", {"STATUS", "MOTIVOBAIXA", "VALORDINHEIRO"}, {Variant("B"), Variant(motivo), Variant(Currency())},
             {"CODIGO", "TIPODOCUMENTO", "STATUS"}, {titulo, Variant("9"), Variant("A")});
  else
    Atualiza("TTituloPagar", {"PAGO", "MOTIVOBAIXADO", "VALORPAGO", "PAGAMENTO", "STATUS"},
             {Variant("S"), Variant(motivo), Variant(Currency()), Variant(qv::data::Date::Hoje()), Variant("B")},
             {"CODIGO", "TIPODOCUMENTO", "STATUS"}, {titulo, Variant(5), Variant("A")});
  // This mark makes GerarFinanceiro refuse the original entry from now on.
  Atualiza("TFuncionarioDespesa", {"ESTORNADO"}, {Variant("S")}, {"CODIGO"}, {Variant(codigo)});
  // The counter-entry keeps the employee, shift, movement date and value but swaps the side: a
  // debit of 30 gets a credit of 30, and SaldoDespesas over both is zero. Its type is kQuebraCaixa
  // whatever the original's type was.
  InsereDespesaCaixa(despesa.GetCampo("CODFUNCIONARIO").AsInt64(), despesa.GetCampo("CODCAIXA").AsInt64(), kQuebraCaixa,
                     despesa.GetCampo("CREDITODEBITO").AsInt64() == kDebito ? kCredito : kDebito,
                     despesa.GetCampo("DATAMOVIMENTO").AsDate(), despesa.GetCampo("VALOR").AsCurrency());
}

}  // namespace qv::finance::caixa
