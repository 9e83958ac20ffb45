#pragma once
// Report dialogs as data: a definition names the filter controls (with the object names users'
// scripts and tests find), the checks, the filters handed to the query, the query itself, the
// empty-result style, the caption and the layout. One generic dialog (TForm_Rel_Declarativo)
// builds the controls and runs the sequence; the registry makes each definition a window class of
// its own, so the hub opens it by name.
#include "core/base/Tipos.h"
#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"
#include "platform/report/DataReport.h"
#include "reports/framework/RelatorioPadrao.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

class QWidget;
#include <vector>

namespace qv::data {
class DataSet;
}

namespace qv::reports {

class TBuscaRelatorioUseCase;
class TConsulta;
class TForm_Rel_Declarativo;

// The dialog's filter state, read by conditions and values.
using Estado = const TForm_Rel_Declarativo&;
using Condicao = std::function<bool(Estado)>;
using Valor = std::function<qv::data::Variant(Estado)>;
using Texto = std::function<std::string(Estado)>;
using Textos = std::function<std::vector<std::string>(Estado)>;

enum class TipoFiltro {
  Periodo,       // two dates (or dates and times), optionally behind a check box
  Pesquisa,      // check box, code edit with a button, read-only name edit
  Turno,         // check box and a spin box
  Combo,         // check box and a list of register entries or fixed items
  Radio,         // a radio group
  Texto,         // check box and a text matched with LIKE
  Horario,       // check box and two times of day
  Tags,          // check box and a token edit of tags
  Grade,         // check box and a grid of checkable rows
  ComparaValor,  // check box, a comparison and an amount
  MesAno,        // month list and year spin
  Opcao,         // a check box alone
};

// MesHaTrintaDias: the month that holds today minus 30 days.
enum class RegraPeriodo { MesAtual, Hoje, Agora, MesHaTrintaDias };

// What a look-up does with a typed code that matches nothing.
enum class FalhaPesquisa {
  AbrePesquisa,  // the search window opens over the whole register
  ErroAtencao,   // the editors are emptied and "Atenção" with the definition's text is raised
  Esvazia,       // the editors are emptied, without a window or a message
};

enum class SemResultado {
  Advertencia,    // "Dados Insuficientes!" as a warning
  CaixaRelatorio, // a plain warning box titled "Relatório"
  CaixaQuorvane,  // "Dados insuficientes!" in a plain box titled "Quorvane"
  Silencioso,
};

struct ItemLista {
  std::string legenda;
  qv::data::Variant valor;
};

struct FiltroDef {
  TipoFiltro tipo = TipoFiltro::Texto;
  std::string nome;     // the check box, the radio group, or the period's group box
  std::string legenda;  // caption of the check box or group
  // The editors: Periodo start/end dates; Pesquisa code/name edits; Turno spin; Combo combo;
  // Texto edit; Horario start/end times; Tags token edit; Grade grid; ComparaValor comparison and
  // amount; MesAno month list and year spin.
  std::string editor1, editor2;
  // The caption of the group the filter sits in, apart from its check box ("Período Emissão"), and the
  // labels before its two editors ("Inicio", "Fim"; Periodo and MesAno); empty: none.
  std::string titulo;
  std::string rotulo1, rotulo2;
  // Periodo
  RegraPeriodo regra = RegraPeriodo::MesAtual;
  bool dataHora = false;
  bool comCaixa = false;   // a check box switches the period on
  bool repoeAoDesmarcar = false;  // unticking puts the rule's dates back
  std::string desabilita;  // a filter disabled while this one's box is ticked
  // Pesquisa
  std::string classe;
  std::string colunaCodigo = "CODIGOEXTERNO";
  std::string colunaNome = "NOME";
  std::vector<std::pair<std::string, qv::data::Variant>> fixos;  // fixed filters of the look-up
  bool fixosSoNaJanela = false;  // those hold in the search window only: a typed code is read over every row
  // Fixed filters that follow the dialog's other filters (only active ones while a radio says so).
  std::function<std::vector<std::pair<std::string, qv::data::Variant>>(Estado)> fixosDoDialogo;
  // false: those filters go with the typed code when it finds nothing, so the search window then
  //   opens over the whole register, and the ellipsis still over the filtered part.
  bool dialogoFixo = true;
  FalhaPesquisa falha = FalhaPesquisa::AbrePesquisa;
  std::string textoNaoEncontrado;
  bool limpaAntes = false;        // key, code and name cleared before every look-up
  bool limpaAoCancelar = false;   // a cancelled search window clears the group
  bool enterVazioIgnora = false;  // Enter on a blank code leaves the group as it is
  bool enterVazioAbre = false;    // Enter on a blank code opens the search window
  bool ocultaGrupo = false;       // the code and name sit in a group box hidden while unticked
  std::string grupo;              // that group box's name
  bool mantemAoDesmarcar = false; // unticking keeps the choice (a new tick finds it again)
  bool porSaidaFoco = false;      // looked up when the focus leaves the code edit, not on Enter;
  std::string textoNaoLocalizado; //   nothing found: this information, the focus back in the edit
  bool mantemAoNaoLocalizar = false; // and the earlier choice (key and name) still in force
  std::string textoEspera;        // the wait screen's text while the look-up runs
  std::string mascara;            // an input mask (a plate "LLL-9A99"): codes are texts, not numbers;
                                  //   a code of nothing but the mask's literals counts as blank
  bool semCaixa = false;          // no check box: a group box of the caption, the code always writable
  bool caixaSoCondicao = false;   // the box only adds the condition: the code stays writable, its choice kept
  std::string buscaPorTexto;      // a typed text that is no key opens the search window, filtered by
                                  //   this column holding it
  bool zeroPesquisa = false;      // a code of 0 is looked up as any other (and so opens the search window)
  // Radio, Combo (fixed items), ComparaValor (comparisons)
  std::vector<ItemLista> itens;
  int padrao = 0;
  int colunas = 1;
  // Combo and Grade over a register: class, key and list columns, fixed filters
  std::string campoChave = "CODIGO";
  std::string campoLista = "DESCRICAO";
  bool filtraEmpresa = false;
  // Combo and Grade: where the entries come from when not a register (an auxiliary file, the CFOP
  // list); the dialog asks it when it is built.
  std::function<std::vector<ItemLista>()> fonte;
  // Turno, MesAno
  bool semestre = false;  // MesAno: the two half-years in place of the months
  int minimo = 1;
  int valorPadrao = 1;
  // Texto
  bool maiusculas = false;
  // Grade: the wait texts of "Marcar Todos" and "Desmarcar Todos"; without the first the grid has
  // no "Marcar Todos".
  std::string esperaMarca, esperaDesmarca;
};

// One condition of the query: SetFiltroView (view column) or SetFiltro (class property).
struct Ligacao {
  Condicao quando;  // empty: always
  std::string coluna;
  qv::data::TFieldType tipo = qv::data::ftInteger;
  qv::core::TComparacao comparacao = qv::core::tcIgual;
  Valor valor;
  Valor valorFinal;
  bool propriedade = false;
};

// One line of a dialog's own statement: kept when its condition holds; "{0}", "{1}"… become the
// values, each quoted by the core as a literal of its type.
struct LinhaSql {
  Condicao quando;
  std::string texto;
  std::vector<std::pair<Valor, qv::data::TFieldType>> valores;
};

struct RegraChecagem {
  Condicao falha;
  std::string mensagem;
};

struct Checagem {
  bool coletaTodas = false;  // every failure in one box under `titulo`; else the first wins
  std::string titulo = "Atenção! Erro(s) encontrado(s):";  // empty: the lines alone
  std::string prefixo;
  std::string legenda;  // the box's caption; empty: the product's, as every message
  qv::core::TMensagem tipo = qv::core::TmAdvertencia;
  std::vector<RegraChecagem> regras;
};

struct PecaLegenda {
  Condicao quando;
  Texto texto;
};

struct Legenda {
  std::string rotulo = "ppLabelFiltrosRelatorio";
  std::vector<PecaLegenda> pecas;
  std::string juncao;
};

struct CampoDef {
  std::string nome;
  qv::data::TFieldType tipo = qv::data::ftString;
  int tamanho = 0;
};

// What a run holds: the dialog, its rows and the layout being filled, and the variant's further
// targets by name (filled by the member together with the rows, or by the hook).
struct ExecucaoRelatorio {
  TForm_Rel_Declarativo& dialogo;
  qv::data::DataSet& dados;
  report::DataReport& layout;
  std::string titulo;
  std::map<std::string, qv::data::DataSet*> alvos;

  qv::data::DataSet& Alvo(const std::string& nome) const;
};

using Membro = std::function<bool(TConsulta&, qv::data::DataSet&, Estado)>;
// A member that fills the run's rows and its further targets in one call.
using MembroAlvos = std::function<bool(TConsulta&, ExecucaoRelatorio&)>;

// A further dataset a member fills beside the rows (totals per kind, a summary). Its rows go to the
// layout's sub-report of that position, which prints only when rows came and `imprime` holds.
struct AlvoDef {
  std::string nome;
  std::vector<CampoDef> campos;
  int subrelatorio = -1;  // -1: no sub-report, a dataset for the hook alone
  Condicao imprime;       // empty: always
};

// A report the maker's web API renders: its path and its query parameters, in the order sent.
// Both Between forms send what the period holds: a period of days as whole days (00:00:00 to
// 23:59:59), a period of dates and times with its times.
enum class FormaWeb { Equal, inFilter, inArray, ArrayString, Like, BetweenDate, BetweenDateTime };

struct ParametroWeb {
  Condicao quando;  // empty: always
  std::string nome;
  FormaWeb forma = FormaWeb::Equal;
  Valor valor;          // an empty or null value sends nothing
  Textos lista;         // inArray; an empty list sends nothing
  std::string periodo;  // Between: the period filter whose bounds are sent
};

struct WebDef {
  std::string caminho;
  std::vector<ParametroWeb> parametros;
};

// A second statement whose rows fill the layout's sub-report of the same position; the sub-report
// prints only when rows came.
struct SubconsultaDef {
  std::vector<CampoDef> campos;
  std::vector<Ligacao> ligacoes;
  Membro membro;
  std::vector<LinhaSql> sql;
  Condicao quando;  // empty: always; else the sub-report stays hidden and nothing is asked
  // After its rows came, before they are laid out: labels of the sub-report that depend on them.
  std::function<void(ExecucaoRelatorio&, qv::data::DataSet&)> depois;
};

// Each row's share of the answer's total of one value column, and the running share down the
// ranking. With a tie column, rows are ranked by the value descending and, at equal values, by that
// column ascending; without one, in the answer's order. A total of 0 gives shares of 0, so a period
// of zero-value sales still prints.
struct Participacao {
  std::string valor;
  std::string desempate;
  std::string percentual = "PERCENTUAL";
  std::string acumulado = "ACUMULADO";
};
void AplicaParticipacao(qv::data::DataSet& dados, const Participacao& p);

struct VarianteDef {
  Condicao quando;  // empty: always; the first that holds runs
  std::optional<SemResultado> vazio;  // the empty answer's style where it differs from the dialog's
  std::vector<CampoDef> campos;       // the rows' fields where they differ from the dialog's
  std::vector<Ligacao> ligacoes;
  Membro membro;
  MembroAlvos membroAlvos;  // in place of `membro`, when the answer has further targets
  std::vector<AlvoDef> alvos;
  std::vector<LinhaSql> sql;
  // A use case or several statements. True: its rows are in the run's dataset, and the run goes
  // on; false: it handed its own result to the hub (or had none to show), and the run ends.
  std::function<bool(ExecucaoRelatorio&)> consulta;
  std::optional<WebDef> web;  // the PDF comes finished from the web API
  std::vector<SubconsultaDef> subconsultas;
  // The member's answer comes in no order: its rows are sorted, stably, by the layout's group
  // keys, so each group prints as one block. Never set where the user chose the order.
  bool semOrdem = false;
  std::optional<Participacao> participacao;  // computed on the rows before the hook
  std::string layout = "ppRelatorio";
  std::string titulo;
  std::vector<Legenda> legendas;
};

struct Ganchos {
  std::function<void(ExecucaoRelatorio&)> depoisConsulta;  // calculated fields, totals, labels
  std::function<void(TForm_Rel_Declarativo&, const std::string& filtro)> aoMudar;
  std::function<void(TForm_Rel_Declarativo&)> aoCriar;  // controls no filter kind covers
};

struct ReportDef {
  std::string cls;      // window class, "TForm_Rel_…"; the dialog's object name drops the "T"
  std::string heading;  // Label1
  std::string textoEspera = "Gerando relatório ...";
  SemResultado vazio = SemResultado::Advertencia;
  bool desabilitaConfirmar = true;  // "Confirmar" disabled while the report is produced
  bool validaAntesOcupado = false;  // the checks run before the busy guard
  bool disponivel = true;           // false: compiled and listed, but not offered by the hub
  std::vector<FiltroDef> filtros;
  Checagem checagem;
  std::vector<CampoDef> campos;
  std::map<std::string, std::function<qv::data::Variant(const qv::data::DataSet&)>> calculados;
  std::map<std::string, std::function<report::DataReport()>> layouts;
  std::vector<VarianteDef> variantes;
  Ganchos ganchos;
  // A dialog of its own (a TForm_Rel_Declarativo of its own class) in place of the generic one; it keeps
  // the kit's filters, checks and hand-over and adds what no filter kind covers.
  std::function<QWidget*(const ReportDef&, QWidget* dono)> janela;

  const FiltroDef* Filtro(const std::string& nome) const;
};

// ---- building a definition ----
class DefRelatorio {
 public:
  DefRelatorio(std::string cls, std::string heading);
  DefRelatorio& espera(std::string texto, bool desabilitaConfirmar = true);
  DefRelatorio& vazio(SemResultado estilo);
  DefRelatorio& validaAntesOcupado();
  DefRelatorio& indisponivel();
  DefRelatorio& filtro(FiltroDef f);
  DefRelatorio& checa(Condicao falha, std::string mensagem);
  DefRelatorio& coletaErros(std::string titulo, std::string prefixo);
  // Every failure, one line each, alone in a box of this caption and kind.
  DefRelatorio& coletaErrosEmCaixa(std::string legenda, std::string prefixo = {},
                                   qv::core::TMensagem tipo = qv::core::TmAdvertencia);
  DefRelatorio& campos(std::vector<CampoDef> c);
  DefRelatorio& calculado(std::string campo, std::function<qv::data::Variant(const qv::data::DataSet&)> f);
  DefRelatorio& layout(std::string id, std::function<report::DataReport()> f);
  DefRelatorio& variante(VarianteDef v);
  DefRelatorio& depoisConsulta(std::function<void(ExecucaoRelatorio&)> f);
  DefRelatorio& aoMudar(std::function<void(TForm_Rel_Declarativo&, const std::string&)> f);
  DefRelatorio& aoCriar(std::function<void(TForm_Rel_Declarativo&)> f);
  template <class Janela>
  DefRelatorio& janelaPropria() {
    def_.janela = [](const ReportDef& d, QWidget* dono) -> QWidget* { return new Janela(d, dono); };
    return *this;
  }
  ReportDef build() { return std::move(def_); }
  ReportDef& def() { return def_; }

 private:
  ReportDef def_;
};

// Filter kinds with their defaults.
FiltroDef Periodo(std::string grupo, std::string inicio, std::string fim, std::string legenda,
                  RegraPeriodo regra = RegraPeriodo::MesAtual, bool dataHora = false);
FiltroDef PeriodoMarcado(std::string caixa, std::string legenda, std::string inicio, std::string fim,
                         std::string desabilita = {});
FiltroDef Pesquisa(std::string caixa, std::string legenda, std::string codigo, std::string nome, std::string classe,
                   std::string colunaNome = "NOME", std::string colunaCodigo = "CODIGOEXTERNO");
FiltroDef Turno(std::string caixa, std::string legenda, std::string spin);
FiltroDef ComboClasse(std::string caixa, std::string legenda, std::string combo, std::string classe);
FiltroDef ComboLista(std::string caixa, std::string legenda, std::string combo, std::vector<ItemLista> itens);
FiltroDef Radio(std::string nome, std::string legenda, std::vector<ItemLista> itens, int padrao = 0,
                int colunas = 1);
FiltroDef TextoLike(std::string caixa, std::string legenda, std::string edit, bool maiusculas = true);
FiltroDef Horario(std::string caixa, std::string legenda, std::string inicio, std::string fim);
FiltroDef Tags(std::string caixa, std::string legenda, std::string edit);
FiltroDef Grade(std::string caixa, std::string legenda, std::string grade, std::string classe,
                std::string campoLista = "DESCRICAO");
FiltroDef ComparaValor(std::string caixa, std::string legenda, std::string comparacao, std::string valor);
FiltroDef MesAno(std::string nome, std::string legenda, std::string mes, std::string ano);
// A half-year list ("1º Semestre", "2º Semestre", today's proposed) and a year spin, without a box.
inline int SemestreDoMes(int mes) { return mes > 6 ? 1 : 0; }  // 0 for January to June, 1 from July on
FiltroDef SemestreAno(std::string nome, std::string legenda, std::string semestre, std::string ano);
// The filter in a group of that caption; with the labels before its two editors.
FiltroDef NoGrupo(FiltroDef f, std::string titulo);
FiltroDef ComRotulos(FiltroDef f, std::string rotulo1, std::string rotulo2);
FiltroDef Opcao(std::string caixa, std::string legenda);

// ---- values and conditions over the dialog ----
Condicao Marcado(std::string caixa);
Condicao NaoMarcado(std::string caixa);
Condicao RadioIgual(std::string radio, int indice);
Condicao RadioMaior(std::string radio, int indice);
Valor Empresa();
Valor Literal(qv::data::Variant v);
Valor Inicio(std::string filtro);  // the period's start (date, or date and time)
Valor Fim(std::string filtro);
Valor Chave(std::string filtro);        // the look-up's key (Tag); -1 with nobody picked
Valor ChaveOuZero(std::string filtro);  // the key, 0 with nobody picked: what the web services take
Valor CodigoDigitado(std::string filtro);  // the code edit's text as typed
Valor Inteiro(std::string filtro);      // spin value, month, year
Valor ChaveCombo(std::string filtro);
Valor IndiceRadio(std::string radio, int desloca = 0);
Valor ValorRadio(std::string radio);
Valor TextoDigitado(std::string filtro);
Valor ListaMarcados(std::string filtro);  // "( 1 , 2 )" of the marked rows' keys
// The grid's box ticked and at least one row marked: a list with nothing marked filters nothing.
Condicao AlgumMarcado(std::string filtro);

// ---- web reports ----
ParametroWeb Web(FormaWeb forma, std::string nome, Valor valor, Condicao quando = {});
ParametroWeb WebLista(std::string nome, Textos lista, Condicao quando = {});
ParametroWeb WebPeriodo(std::string nome, std::string periodo, Condicao quando = {});
VarianteDef VarianteWeb(std::string caminho, std::string titulo, std::vector<ParametroWeb> parametros);
// The parameters the filters make, added to the request in order.
void MontaBusca(TBuscaRelatorioUseCase& busca, const WebDef& web, Estado e);
// The path and query string the filters make ("/report/x?a=1&b=2").
std::string RequisicaoWeb(const WebDef& web, Estado e);
Textos TextosMarcados(std::string filtro);  // the keys of a grid's ticked rows, in grid order
// A cached national table (Auxiliares/<arquivo>, written by the opening with every field its register
// maps) in `ds`, or, when the opening never wrote it, the register read by `doRegistro`. Every report
// window reads the cache here, naming the fields it reads: a field the table lacks is refused here, as
// "A tabela auxiliar CSTPIS.XML não tem o campo CST", on either source, before a window reads by it.
struct LeituraAuxiliar {
  std::string arquivo;
  std::string classe;  // the register the cache is written from; empty when `doRegistro` reads another
};
void LeAuxiliar(qv::data::DataSet& ds, const std::string& arquivo, const std::function<void(qv::data::DataSet&)>& doRegistro,
                const std::vector<std::string>& campos, const std::string& classe = {});
// The register `classe` read whole, as its cache is written.
void LeAuxiliar(qv::data::DataSet& ds, const std::string& arquivo, const std::string& classe,
                const std::vector<std::string>& campos);
// The cached tables read so far in this process, in order, each once (a sweep reads them from here).
std::vector<LeituraAuxiliar> AuxiliaresLidas();
// The rows of a cached auxiliary file (Auxiliares/<arquivo>), or the register's when the file is
// missing; `tipo` keeps only the rows of that TIPO.
std::function<std::vector<ItemLista>()> FonteAuxiliar(std::string arquivo, std::string classe, std::string chave,
                                                      std::vector<std::string> colunas, std::string tipo = {});
// The company's CFOP list through the catalogue, keyed by `chave`, `tipo` as above.
std::function<std::vector<ItemLista>()> FonteCfop(std::string chave, std::string tipo = {});

// ---- caption pieces ----
PecaLegenda PeriodoAte(std::string filtro);                // "Período: d1 até d2"
PecaLegenda MovimentoA(std::string filtro);                // "Movimento d1 à d2"
PecaLegenda Peca(Texto t, Condicao quando = {});
// A field of the report's first row (labels some reports take from their answer).
PecaLegenda CampoPrimeiraLinha(std::string campo, std::string prefixo = {});
PecaLegenda Fixo(std::string texto, Condicao quando = {});
std::string DataCurta(const qv::data::Variant& v);        // dd/MM/yyyy

// ---- checks ----
RegraChecagem ChaveInvalida(std::string filtro, std::string mensagem);  // ticked with no key picked
RegraChecagem CodigoInvalido(std::string filtro, std::string mensagem); // ticked with a blank code
RegraChecagem PeriodoInvertido(std::string filtro, std::string mensagem);

// ---- layout pieces on the ppRelatorio frame ----
// Summary: "Total Registros:" with the row count, then the sums of `somas` under their columns.
void ResumoTotais(report::DataReport& r, const std::vector<std::string>& somas, const std::string& legendaSoma = {},
                  const std::string& formatoSoma = {});
// The summary's count under another caption ("Quantidade Registro:"), the count moved along after it.
void LegendaDaContagem(report::DataReport& r, const std::string& legenda);
// `legenda`'s box in `b` wide enough for its text, and `valor` starting no sooner than its end: a
// caption longer than the box it was given printed into its value ("Total1").
void LegendaAntesDoValor(report::Band& b, const std::string& legenda, const std::string& valor);
// One row printed as "caption: value" lines, top to bottom; the column header band hidden.
void LinhasLegendaValor(report::DataReport& r, const std::vector<std::pair<std::string, std::string>>& linhas,
                        const std::vector<std::string>& formatos);

// A sub-report with its title and columns by weight, placed in the summary (or a header band).
report::DataReport& SubRelatorio(report::DataReport& r, const std::string& titulo, const std::vector<TColuna>& colunas,
                                 report::SubReport::Place lugar = report::SubReport::Place::Summary);

// ---- the statement of the SQL lines ----
std::string MontaSql(const std::vector<LinhaSql>& linhas, Estado e);
// The chosen names ("A,B") as one array literal ({"A","B"}), which the query quotes as any text
// value: a name never becomes part of the statement.
std::string ListaTags(const std::string& nomes);

// ---- the registry ----
class TRegistroRelatorios {
 public:
  // Keeps the definition; an available one becomes a window class the hub can open.
  static void Registra(ReportDef def);
  static const ReportDef* Busca(std::string_view cls);
  static std::vector<const ReportDef*> Todos();
};

}  // namespace qv::reports
