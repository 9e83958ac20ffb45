/*
 * Builds report definitions out of small pieces and holds the functions that evaluate them. The
 * builder fills a ReportDef; its conditions, values and captions are closures that keep a filter's
 * name and read that filter from the Estado handed to them, so a definition holds no filter state
 * of its own. MontaSql turns such closures into SQL text and MontaBusca into a web query. Other
 * functions fill list items from auxiliary tables, lay out summaries and sub-reports, and work out
 * shares of a total. The list of auxiliary files read is shared by the process and guarded by a
 * mutex.
 */
#include "reports/framework/RelatorioDeclarativo.h"

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "core/gui/RegistroJanelas.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Consulta.h"
#include "reports/framework/BuscaRelatorioUseCase.h"
#include "reports/framework/Form_Rel_Declarativo.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

namespace qv::reports {

using qv::data::Variant;

// Gives the first filter of that name, or nullptr. The pointer goes into the definition's own
// list, so adding a filter afterwards may invalidate it.
const FiltroDef* ReportDef::Filtro(const std::string& nome) const {
  for (const auto& f : filtros)
    if (f.nome == nome) return &f;
  return nullptr;
}

// ---------------------------------------------------------------- builder

DefRelatorio::DefRelatorio(std::string cls, std::string heading) {
  // The class name is the key in TRegistroRelatorios: registering a second definition under the
  // same name replaces the first.
  def_.cls = std::move(cls);
  def_.heading = std::move(heading);
}
DefRelatorio& DefRelatorio::espera(std::string texto, bool desabilitaConfirmar) {
  def_.textoEspera = std::move(texto);
  def_.desabilitaConfirmar = desabilitaConfirmar;
  return *this;
}
DefRelatorio& DefRelatorio::vazio(SemResultado estilo) {
  def_.vazio = estilo;
  return *this;
}
// The dialog hands this flag out through ValidaAntesDaGuarda.
DefRelatorio& DefRelatorio::validaAntesOcupado() {
  def_.validaAntesOcupado = true;
  return *this;
}
// Registra still stores such a definition, so Busca finds it, but takes its class out of the
// window registry instead of adding it.
DefRelatorio& DefRelatorio::indisponivel() {
  def_.disponivel = false;
  return *this;
}
// Filters, checks and variants are appended in the order of the calls, while campos replaces the
// whole list of fields.
DefRelatorio& DefRelatorio::filtro(FiltroDef f) {
  def_.filtros.push_back(std::move(f));
  return *this;
}
// The condition describes the failure: the message applies when it returns true, not when the
// filters are right.
DefRelatorio& DefRelatorio::checa(Condicao falha, std::string mensagem) {
  def_.checagem.regras.push_back({std::move(falha), std::move(mensagem)});
  return *this;
}
DefRelatorio& DefRelatorio::coletaErros(std::string titulo, std::string prefixo) {
  def_.checagem.coletaTodas = true;
  def_.checagem.titulo = std::move(titulo);
  def_.checagem.prefixo = std::move(prefixo);
  return *this;
}
// Goes through coletaErros with an empty title, so a title set earlier is dropped; the box's
// caption and kind are added after it.
DefRelatorio& DefRelatorio::coletaErrosEmCaixa(std::string legenda, std::string prefixo, qv::core::TMensagem tipo) {
  coletaErros({}, std::move(prefixo));
  def_.checagem.legenda = std::move(legenda);
  def_.checagem.tipo = tipo;
  return *this;
}
DefRelatorio& DefRelatorio::campos(std::vector<CampoDef> c) {
  def_.campos = std::move(c);
  return *this;
}
// Stored by field name, so a second call for the same field replaces the first. Layouts behave the
// same way by their id.
DefRelatorio& DefRelatorio::calculado(std::string campo, std::function<Variant(const qv::data::DataSet&)> f) {
  def_.calculados[std::move(campo)] = std::move(f);
  return *this;
}
DefRelatorio& DefRelatorio::layout(std::string id, std::function<report::DataReport()> f) {
  def_.layouts[std::move(id)] = std::move(f);
  return *this;
}
DefRelatorio& DefRelatorio::variante(VarianteDef v) {
  def_.variantes.push_back(std::move(v));
  return *this;
}
DefRelatorio& DefRelatorio::depoisConsulta(std::function<void(ExecucaoRelatorio&)> f) {
  def_.ganchos.depoisConsulta = std::move(f);
  return *this;
}
DefRelatorio& DefRelatorio::aoMudar(std::function<void(TForm_Rel_Declarativo&, const std::string&)> f) {
  def_.ganchos.aoMudar = std::move(f);
  return *this;
}

DefRelatorio& DefRelatorio::aoCriar(std::function<void(TForm_Rel_Declarativo&)> f) {
  def_.ganchos.aoCriar = std::move(f);
  return *this;
}

// ---------------------------------------------------------------- filter kinds

namespace {

// The common part of every filter kind: the name by which closures find the filter, its caption,
// and the names of up to two editors, left empty where a kind has fewer.
FiltroDef Base(TipoFiltro t, std::string nome, std::string legenda, std::string e1 = {}, std::string e2 = {}) {
  FiltroDef f;
  f.tipo = t;
  f.nome = std::move(nome);
  f.legenda = std::move(legenda);
  f.editor1 = std::move(e1);
  f.editor2 = std::move(e2);
  return f;
}

}  // namespace

FiltroDef Periodo(std::string grupo, std::string inicio, std::string fim, std::string legenda, RegraPeriodo regra,
                  bool dataHora) {
  FiltroDef f = Base(TipoFiltro::Periodo, std::move(grupo), std::move(legenda), std::move(inicio), std::move(fim));
  f.regra = regra;
  f.dataHora = dataHora;
  return f;
}
// The box's name becomes the filter's name, so Marcado, Inicio and Fim are all asked with the same
// string.
FiltroDef PeriodoMarcado(std::string caixa, std::string legenda, std::string inicio, std::string fim,
                         std::string desabilita) {
  FiltroDef f = Base(TipoFiltro::Periodo, std::move(caixa), std::move(legenda), std::move(inicio), std::move(fim));
  f.comCaixa = true;
  f.desabilita = std::move(desabilita);
  return f;
}
// The first editor holds the typed code and the second the name found for it; the two column names
// say where each comes from in the rows of the class.
FiltroDef Pesquisa(std::string caixa, std::string legenda, std::string codigo, std::string nome, std::string classe,
                   std::string colunaNome, std::string colunaCodigo) {
  FiltroDef f = Base(TipoFiltro::Pesquisa, std::move(caixa), std::move(legenda), std::move(codigo), std::move(nome));
  f.classe = std::move(classe);
  f.colunaNome = std::move(colunaNome);
  f.colunaCodigo = std::move(colunaCodigo);
  return f;
}
FiltroDef Turno(std::string caixa, std::string legenda, std::string spin) {
  return Base(TipoFiltro::Turno, std::move(caixa), std::move(legenda), std::move(spin));
}
FiltroDef ComboClasse(std::string caixa, std::string legenda, std::string combo, std::string classe) {
  FiltroDef f = Base(TipoFiltro::Combo, std::move(caixa), std::move(legenda), std::move(combo));
  f.classe = std::move(classe);
  // Minus one is no item's index, unlike the index that Radio receives as its default.
  f.padrao = -1;
  return f;
}
FiltroDef ComboLista(std::string caixa, std::string legenda, std::string combo, std::vector<ItemLista> itens) {
  FiltroDef f = Base(TipoFiltro::Combo, std::move(caixa), std::move(legenda), std::move(combo));
  f.itens = std::move(itens);
  return f;
}
FiltroDef Radio(std::string nome, std::string legenda, std::vector<ItemLista> itens, int padrao, int colunas) {
  FiltroDef f = Base(TipoFiltro::Radio, std::move(nome), std::move(legenda));
  f.itens = std::move(itens);
  f.padrao = padrao;
  f.colunas = colunas;
  return f;
}
FiltroDef TextoLike(std::string caixa, std::string legenda, std::string edit, bool maiusculas) {
  FiltroDef f = Base(TipoFiltro::Texto, std::move(caixa), std::move(legenda), std::move(edit));
  f.maiusculas = maiusculas;
  return f;
}
FiltroDef Horario(std::string caixa, std::string legenda, std::string inicio, std::string fim) {
  return Base(TipoFiltro::Horario, std::move(caixa), std::move(legenda), std::move(inicio), std::move(fim));
}
// Works like the other class-based kinds, but with the class and the list field fixed here, so a
// definition gives only the control names.
FiltroDef Tags(std::string caixa, std::string legenda, std::string edit) {
  FiltroDef f = Base(TipoFiltro::Tags, std::move(caixa), std::move(legenda), std::move(edit));
  f.classe = "TTags";
  f.campoLista = "NOME";
  return f;
}
FiltroDef Grade(std::string caixa, std::string legenda, std::string grade, std::string classe,
                std::string campoLista) {
  FiltroDef f = Base(TipoFiltro::Grade, std::move(caixa), std::move(legenda), std::move(grade));
  f.classe = std::move(classe);
  f.campoLista = std::move(campoLista);
  f.colunaCodigo.clear();  // a code column, when a grid shows one before the text
  return f;
}
FiltroDef ComparaValor(std::string caixa, std::string legenda, std::string comparacao, std::string valor) {
  FiltroDef f = Base(TipoFiltro::ComparaValor, std::move(caixa), std::move(legenda), std::move(comparacao),
                     std::move(valor));
  // Each item carries the comparison's enum value, so the choice is read through ValorItem and
  // does not depend on the item's position in the list.
  f.itens = {{" Maior que ", Variant(static_cast<int>(qv::core::tcMaiorQue))},
             {" Igual ", Variant(static_cast<int>(qv::core::tcIgual))},
             {" Menor que ", Variant(static_cast<int>(qv::core::tcMenorQue))}};
  return f;
}
FiltroDef MesAno(std::string nome, std::string legenda, std::string mes, std::string ano) {
  return Base(TipoFiltro::MesAno, std::move(nome), std::move(legenda), std::move(mes), std::move(ano));
}

// The same filter as MesAno with the first editor holding a semester; the flag is what tells the
// two apart, since both have the type MesAno.
FiltroDef SemestreAno(std::string nome, std::string legenda, std::string semestre, std::string ano) {
  FiltroDef f = MesAno(std::move(nome), std::move(legenda), std::move(semestre), std::move(ano));
  f.semestre = true;
  return f;
}

// Takes a finished filter by value and gives it back changed, so it can wrap any of the makers
// above inside a call to filtro.
FiltroDef NoGrupo(FiltroDef f, std::string titulo) {
  f.titulo = std::move(titulo);
  return f;
}

FiltroDef ComRotulos(FiltroDef f, std::string rotulo1, std::string rotulo2) {
  f.rotulo1 = std::move(rotulo1);
  f.rotulo2 = std::move(rotulo2);
  return f;
}

FiltroDef Opcao(std::string caixa, std::string legenda) {
  return Base(TipoFiltro::Opcao, std::move(caixa), std::move(legenda));
}

// ---------------------------------------------------------------- values and conditions

Condicao Marcado(std::string caixa) {
  // The name is captured by value because the closure stays in the definition after this call has
  // returned. The box is read when the closure runs, not when the definition is built.
  return [caixa](Estado e) { return e.Marcado(caixa); };
}
Condicao NaoMarcado(std::string caixa) {
  return [caixa](Estado e) { return !e.Marcado(caixa); };
}
Condicao RadioIgual(std::string radio, int indice) {
  return [radio, indice](Estado e) { return e.Indice(radio) == indice; };
}
Condicao RadioMaior(std::string radio, int indice) {
  // Strictly greater: with indice 0, the first option fails and the second passes.
  return [radio, indice](Estado e) { return e.Indice(radio) > indice; };
}
Valor Empresa() {
  // The company is read from the session at each evaluation, so the definition can be built before
  // anyone has logged in.
  return [](Estado) { return Variant(qv::core::SessaoAtiva().IDEmpresa()); };
}
Valor Literal(Variant v) {
  return [v](Estado) { return v; };
}
Valor Inicio(std::string filtro) {
  return [filtro](Estado e) { return e.Inicio(filtro); };
}
Valor Fim(std::string filtro) {
  return [filtro](Estado e) { return e.Fim(filtro); };
}
Valor Chave(std::string filtro) {
  // A ticked box with nobody picked finds nothing: it filters on a key no record has, not on 0,
  // which the documents saved without a customer or a seller hold.
  return [filtro](Estado e) {
    // A key of 15 is passed on as 15, while 0 becomes -1.
    const auto chave = static_cast<std::int64_t>(e.Chave(filtro));
    return Variant(chave > 0 ? chave : std::int64_t{-1});
  };
}
// For queries where 0 has its own meaning: unlike Chave, it passes the key on unchanged.
Valor ChaveOuZero(std::string filtro) {
  return [filtro](Estado e) { return Variant(static_cast<std::int64_t>(e.Chave(filtro))); };
}
Valor CodigoDigitado(std::string filtro) {
  return [filtro](Estado e) { return Variant(e.Codigo(filtro)); };
}
Valor Inteiro(std::string filtro) {
  return [filtro](Estado e) { return Variant(e.Inteiro(filtro)); };
}
Valor ChaveCombo(std::string filtro) {
  // Gives the value stored with the chosen item, not its position; ValorRadio does the same for a
  // radio group, and IndiceRadio is the one that uses the position.
  return [filtro](Estado e) { return e.ValorItem(filtro); };
}
Valor IndiceRadio(std::string radio, int desloca) {
  // The shift fits a query whose codes do not start at zero: with desloca 1, the first option
  // gives 1 and the second 2.
  return [radio, desloca](Estado e) { return Variant(e.Indice(radio) + desloca); };
}
Valor ValorRadio(std::string radio) {
  return [radio](Estado e) { return e.ValorItem(radio); };
}
Valor TextoDigitado(std::string filtro) {
  return [filtro](Estado e) { return Variant(e.TextoFiltro(filtro)); };
}
// Writes the ticked values as the list of an SQL IN: 3 and 7 give "( 3 , 7 )". With nothing ticked
// the result is "( )", which holds no value, so a line using it needs AlgumMarcado as its
// condition.
Valor ListaMarcados(std::string filtro) {
  return [filtro](Estado e) {
    std::string lista = "(";
    bool primeiro = true;
    for (const auto& v : e.Marcados(filtro)) {
      lista += (primeiro ? " " : " , ") + qv::core::SqlLiteral(v, qv::data::ftInteger);
      primeiro = false;
    }
    return Variant(lista + " )");
  };
}

// Asks for both the filter's box and at least one ticked row, since either can be present without
// the other.
Condicao AlgumMarcado(std::string filtro) {
  return [filtro](Estado e) { return e.Marcado(filtro) && !e.Marcados(filtro).empty(); };
}

// Keeps the first of equal texts, in the order ticked rows are given: 3, 7, 3 gives "3" and "7".
// Equality is judged on the text form of the values.
Textos TextosMarcados(std::string filtro) {
  return [filtro](Estado e) {
    std::vector<std::string> r;
    for (const auto& v : e.Marcados(filtro))
      if (std::find(r.begin(), r.end(), v.AsString()) == r.end()) r.push_back(v.AsString());
    return r;
  };
}

// ---------------------------------------------------------------- web reports

ParametroWeb Web(FormaWeb forma, std::string nome, Valor valor, Condicao quando) {
  // Fills the single value form. An empty quando means the parameter is not conditional;
  // MontaBusca tests the function before calling it.
  ParametroWeb p;
  p.quando = std::move(quando);
  p.nome = std::move(nome);
  p.forma = forma;
  p.valor = std::move(valor);
  return p;
}

// Sets lista and leaves valor empty: for inArray, MontaBusca reads the list alone.
ParametroWeb WebLista(std::string nome, Textos lista, Condicao quando) {
  ParametroWeb p;
  p.quando = std::move(quando);
  p.nome = std::move(nome);
  p.forma = FormaWeb::inArray;
  p.lista = std::move(lista);
  return p;
}

// Keeps the name of the period filter instead of a value, because MontaBusca needs both of its
// ends and their type.
ParametroWeb WebPeriodo(std::string nome, std::string periodo, Condicao quando) {
  ParametroWeb p;
  p.quando = std::move(quando);
  p.nome = std::move(nome);
  p.forma = FormaWeb::BetweenDate;
  p.periodo = std::move(periodo);
  return p;
}

// The presence of web marks the variant as one answered by the service; no layout is set here.
VarianteDef VarianteWeb(std::string caminho, std::string titulo, std::vector<ParametroWeb> parametros) {
  VarianteDef v;
  v.web = WebDef{std::move(caminho), std::move(parametros)};
  v.titulo = std::move(titulo);
  return v;
}

// Adds to the search each parameter whose condition holds, in the order of the definition. A
// parameter with nothing to send is left out altogether, so the service does not receive an empty
// filter.
void MontaBusca(TBuscaRelatorioUseCase& busca, const WebDef& web, Estado e) {
  for (const ParametroWeb& p : web.parametros) {
    if (p.quando && !p.quando(e)) continue;
    if (p.forma == FormaWeb::inArray) {
      const std::vector<std::string> lista = p.lista ? p.lista(e) : std::vector<std::string>{};
      // An empty list is skipped: with nothing ticked, the parameter does not restrict the search.
      if (!lista.empty()) busca.inArray(p.nome, lista);
      continue;
    }
    if (p.forma == FormaWeb::BetweenDate || p.forma == FormaWeb::BetweenDateTime) {
      // The type of the start decides for both ends, so the filter must give its start and end in
      // the same type.
      const Variant ini = e.Inicio(p.periodo), fim = e.Fim(p.periodo);
      // A period of dates and times sends the times it holds; a period of days, whole days.
      if (ini.Type() == qv::data::VarType::DateTime)
        busca.Between(p.nome, ini.AsDateTime(), fim.AsDateTime());
      else
        busca.Between(p.nome, ini.AsDate(), fim.AsDate());
      continue;
    }
    const Variant v = p.valor ? p.valor(e) : Variant();
    // Reached also when the parameter has no value function, since an empty Variant stands in for
    // it.
    if (v.IsEmptyOrNull()) continue;
    const std::string texto = v.AsString();
    switch (p.forma) {
      case FormaWeb::Equal: busca.Equal(p.nome, texto); break;
      case FormaWeb::inFilter: busca.inFilter(p.nome, texto); break;
      case FormaWeb::ArrayString: busca.ArrayString(p.nome, texto); break;
      case FormaWeb::Like: busca.Like(p.nome, texto); break;
      default: break;
    }
  }
}

// Gives the path with the query after a "?", or the path alone when no parameter was added, so no
// bare "?" is left at the end.
std::string RequisicaoWeb(const WebDef& web, Estado e) {
  TBuscaRelatorioUseCase busca;
  MontaBusca(busca, web, e);
  const std::string q = busca.Query();
  return web.caminho + (q.empty() ? "" : "?" + q);
}

namespace {

// Turns the dataset's rows into list items, in its current order; the caller sets the index first.
// It moves the cursor and leaves it at the end.
std::vector<ItemLista> Itens(qv::data::DataSet& ds, const std::string& chave, const std::vector<std::string>& colunas,
                             const std::string& tipo) {
  std::vector<ItemLista> r;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    // TIPO is read only when a type is asked for, so tables without that field work with an empty
    // tipo.
    if (!tipo.empty() && ds.FieldByName("TIPO").AsString() != tipo) continue;
    std::string legenda;
    // The separator goes in only once there is text: columns 10 and Norte give "10 - Norte", and
    // an empty first column gives "Norte" with no dash before it.
    for (const auto& c : colunas) legenda += (legenda.empty() ? "" : " - ") + ds.FieldByName(c).AsString();
    const auto& campo = ds.FieldByName(chave);
    // A text key stays text, so leading zeros survive; any other type is read as an integer.
    r.push_back({legenda, campo.DataType() == qv::data::ftString ? Variant(campo.AsString())
                                                                 : Variant(campo.AsInteger())});
  }
  return r;
}

}  // namespace

namespace {
// Guards the list returned by Lidas. Both are function statics, built on first use, so definitions
// created during static initialisation can rely on them.
std::mutex& TravaAuxiliares() {
  static std::mutex m;
  return m;
}
std::vector<LeituraAuxiliar>& Lidas() {
  static std::vector<LeituraAuxiliar> l;
  return l;
}
}  // namespace

// Loads an auxiliary table from its cached file, or from the register when the file is not there,
// and then checks that it has the fields the caller needs. The file is noted before it is read, so
// it appears in AuxiliaresLidas even when the reading fails.
void LeAuxiliar(qv::data::DataSet& ds, const std::string& arquivo, const std::function<void(qv::data::DataSet&)>& doRegistro,
                const std::vector<std::string>& campos, const std::string& classe) {
  {
    // The lock covers the list only and ends with this block, so reading the disk or the register
    // does not hold up other threads.
    const std::lock_guard trava(TravaAuxiliares());
    auto& lidas = Lidas();
    // One entry for each file: a later read of the same file under another class keeps the class
    // noted first.
    if (std::none_of(lidas.begin(), lidas.end(), [&](const LeituraAuxiliar& l) { return l.arquivo == arquivo; }))
      lidas.push_back({arquivo, classe});
  }
  const std::filesystem::path p = qv::os::InstallRoot::Auxiliares() / arquivo;
  // With the error code, exists does not throw: a path that cannot be examined counts as missing
  // and the register is read.
  std::error_code erro;
  // A cache the opening never wrote (or lost) gives way to the register, never to an empty list.
  if (std::filesystem::exists(p, erro))
    ds.LoadFromFile(p);
  else
    doRegistro(ds);
  // Checked after either source, so a missing column is reported with the table's name here and
  // not later, when a list is being built from it.
  for (const std::string& c : campos)
    if (!ds.FindField(c)) throw qv::core::AppError("A tabela auxiliar " + arquivo + " não tem o campo " + c);
}

void LeAuxiliar(qv::data::DataSet& ds, const std::string& arquivo, const std::string& classe,
                const std::vector<std::string>& campos) {
  // The register is asked through ComboGrid with no names and no values, and only if the cache
  // file is missing.
  LeAuxiliar(
      ds, arquivo,
      [&](qv::data::DataSet& d) {
        TForm_Heranca_Diag::ComboGrid(classe, d, std::vector<std::string>{}, std::vector<Variant>{});
      },
      campos, classe);
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on adding
// files.
std::vector<LeituraAuxiliar> AuxiliaresLidas() {
  const std::lock_guard trava(TravaAuxiliares());
  return Lidas();
}

// Returns a function that reads the table afresh at each call; nothing is kept between calls.
// colunas must hold at least one name, as its first is the sort key and all of them together make
// the caption.
std::function<std::vector<ItemLista>()> FonteAuxiliar(std::string arquivo, std::string classe, std::string chave,
                                                      std::vector<std::string> colunas, std::string tipo) {
  // Everything is captured by copy, because the function outlives the arguments given to the
  // definition.
  return [=] {
    qv::data::DataSet ds;
    std::vector<std::string> campos = colunas;
    campos.push_back(chave);
    // Required only when rows are chosen by type, so a table without TIPO is not refused for
    // nothing.
    if (!tipo.empty()) campos.push_back("TIPO");
    LeAuxiliar(ds, arquivo, classe, campos);
    ds.SetIndexFieldNames(colunas.front());
    return Itens(ds, chave, colunas, tipo);
  };
}

// Like FonteAuxiliar, but the rows come from a query on each call and no cache file is involved.
// The key may be CODIGO, giving an integer, or CFOP, giving text, according to the field types
// declared below.
std::function<std::vector<ItemLista>()> FonteCfop(std::string chave, std::string tipo) {
  return [=] {
    qv::data::DataSet ds;
    ds.AddFieldDef("CODIGO", qv::data::ftInteger);
    ds.AddFieldDef("TIPO", qv::data::ftString, 1);
    ds.AddFieldDef("CFOP", qv::data::ftString);
    ds.AddFieldDef("DESCRICAO", qv::data::ftString);
    // The dataset is created with its fields before ListaCfop is given it to fill.
    ds.CreateDataSet();
    TConsulta().ListaCfop(ds);
    ds.SetIndexFieldNames("CFOP");
    return Itens(ds, chave, {"CFOP", "DESCRICAO"}, tipo);
  };
}

// ---------------------------------------------------------------- captions

std::string DataCurta(const Variant& v) {
  // A value with a time is cut to its date, so captions show days alone even for a period of dates
  // and times.
  if (v.Type() == qv::data::VarType::DateTime) return v.AsDateTime().GetDate().ToString();
  return v.AsDate().ToString();
}

// The first member, the condition, is empty: the piece is not conditional. The text is made from
// the filter when the caption is evaluated, with both ends through DataCurta.
PecaLegenda PeriodoAte(std::string filtro) {
  return {{}, [filtro](Estado e) {
            return "Período: " + DataCurta(e.Inicio(filtro)) + " até " + DataCurta(e.Fim(filtro));
          }};
}
PecaLegenda MovimentoA(std::string filtro) {
  return {{}, [filtro](Estado e) {
            return "Movimento " + DataCurta(e.Inicio(filtro)) + " a " + DataCurta(e.Fim(filtro));
          }};
}
PecaLegenda Peca(Texto t, Condicao quando) { return {std::move(quando), std::move(t)}; }
PecaLegenda CampoPrimeiraLinha(std::string campo, std::string prefixo) {
  return {{}, [campo, prefixo](Estado e) {
            // The run puts the rows on the first before the captions.
            const qv::data::DataSet& d = e.cdsRelatorio;
            // With no rows there is no field to read, so the prefix stands alone.
            return d.IsEmpty() ? prefixo : prefixo + d.FieldByName(campo).AsString();
          }};
}
PecaLegenda Fixo(std::string texto, Condicao quando) {
  return {std::move(quando), [texto](Estado) { return texto; }};
}

// ---------------------------------------------------------------- checks

RegraChecagem ChaveInvalida(std::string filtro, std::string mensagem) {
  // Fails only for a ticked box with a key below 1; an unticked filter passes whatever key it
  // holds.
  return {[filtro](Estado e) { return e.Marcado(filtro) && e.Chave(filtro) < 1; }, std::move(mensagem)};
}
// Fails for a ticked box whose code is empty or has anything but the digits 0 to 9: "007" passes,
// "12a" and "-5" fail. The code is tested as text, so its length does not matter.
RegraChecagem CodigoInvalido(std::string filtro, std::string mensagem) {
  return {[filtro](Estado e) {
            if (!e.Marcado(filtro)) return false;
            const std::string c = e.Codigo(filtro);
            return c.empty() || !std::all_of(c.begin(), c.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
          },
          std::move(mensagem)};
}
// A period of a single day passes, as only a start later than the end fails. The filter's box is
// not consulted.
RegraChecagem PeriodoInvertido(std::string filtro, std::string mensagem) {
  return {[filtro](Estado e) { return e.DataInicio(filtro) > e.DataFim(filtro); }, std::move(mensagem)};
}

// ---------------------------------------------------------------- layout pieces

void LegendaAntesDoValor(report::Band& b, const std::string& legenda, const std::string& valor) {
  report::Element* l = b.Find(legenda);
  if (!l) return;
  // The caption is only ever widened: it takes its text's width plus 6 when that is more than it
  // has. A value that already starts beyond the caption's end is then left alone.
  l->w = std::max(l->w, report::TextWidth(l->text, l->font) + 6);
  report::Element* v = b.Find(valor);
  if (!v || v->x >= l->x + l->w) return;
  // A value printed from the right keeps its right edge (the number stays under its column); any
  // other keeps its width.
  const double fim = v->x + v->w;
  v->x = l->x + l->w;
  // Take a caption at 4 widened to 130 and a right-aligned value at 114, 60 wide, ending at 174.
  // The value moves to 134 and keeps its edge with a width of 40. Were the caption 140 wide, only
  // 30 would remain, so the value would keep its 60 and its edge would move to 204.
  if (v->align == report::Align::Right && fim - v->x >= 40) v->w = fim - v->x;
}

// Changes the count's caption in the summary that ResumoTotais makes, found by the same element
// names; with no summary it does nothing. The value is moved afterwards because the new text may
// be longer than the old.
void LegendaDaContagem(report::DataReport& r, const std::string& legenda) {
  if (!r.summary) return;
  if (report::Element* l = r.summary->Find("ppLabelTotalRegistros")) l->text = legenda;
  LegendaAntesDoValor(*r.summary, "ppLabelTotalRegistros", "ppDBCalcTotalRegistros");
}

// Replaces the report's summary with a row count and one sum under each column named in somas. The
// detail band must have its columns already, since each sum takes its position, width and, if none
// is given, format from the element "ppDBText" plus the field name.
void ResumoTotais(report::DataReport& r, const std::vector<std::string>& somas, const std::string& legendaSoma,
                  const std::string& formatoSoma) {
  const double w = r.frame.ContentWidth();
  report::Band s;
  s.name = "ppSummaryBand";
  s.kind = report::BandKind::Summary;
  s.height = report::MmToPx(6);
  s.Line(0, 1, w, 1);
  const report::Font negrito{"Segoe UI", 8, true, false};
  s.Label("ppLabelTotalRegistros", 4, 5, 110, 14, "Total Registros:", negrito);
  report::Element& n = s.Label("ppDBCalcTotalRegistros", 114, 5, 60, 14, "", negrito);
  n.aggregate = report::Element::Aggregate::Count;
  n.scope = report::Element::Scope::Report;
  for (std::size_t i = 0; i < somas.size(); ++i) {
    const report::Element* coluna = r.detail.Find("ppDBText" + somas[i]);
    // A field with no printed column is summed at the right end of the page, 116 wide.
    const double x = coluna ? coluna->x : w - 120;
    const double cw = coluna ? coluna->w : 116;
    // The sum's caption ends where its column starts, and never starts over the count's; where the
    // column starts too near the count for it, it opens the column, the sum printed at the column's
    // other end.
    if (i == 0 && !legendaSoma.empty()) {
      // The count ends at 174, so captions may start from 178. For a text 90 wide, a column at 300
      // puts the caption at 190, in full. A column at 270 would start it at 160, so it goes to 178
      // with 88 to fill. A column at 200 leaves only 18, less than three quarters of the text, so
      // the caption goes into the column itself.
      const double inicio = std::min(x - 110, x - 10 - report::TextWidth(legendaSoma, negrito));
      const double aposContagem = n.x + n.w + 4;
      if (inicio >= aposContagem)
        s.Label("ppLabelTotalGeral", inicio, 5, x - 4 - inicio, 14, legendaSoma, negrito, report::Align::Right);
      else if (x - 4 - aposContagem >= 0.75 * report::TextWidth(legendaSoma, negrito))
        // Room between the count and the column: the caption there, shrunk to fit, not over the sum.
        s.Label("ppLabelTotalGeral", aposContagem, 5, x - 4 - aposContagem, 14, legendaSoma, negrito,
                report::Align::Right)
            .minPt = 6;
      else
        s.Label("ppLabelTotalGeral", x, 5, cw, 14, legendaSoma, negrito);
    }
    report::Element& e = s.Label("ppDBCalcSoma" + somas[i], x, 5, cw, 14, "", negrito, report::Align::Right);
    e.field = somas[i];
    // The format given for the sums wins over the column's; with neither, the format is empty.
    e.format = !formatoSoma.empty() ? formatoSoma : (coluna ? coluna->format : std::string());
    e.aggregate = report::Element::Aggregate::Sum;
    e.scope = report::Element::Scope::Report;
  }
  r.summary = std::move(s);
}

// Turns the report from a table into a list of caption and value pairs, one below the other, each
// pair naming a caption and a field. The detail band is rebuilt, so anything placed in it before
// is lost.
void LinhasLegendaValor(report::DataReport& r, const std::vector<std::pair<std::string, std::string>>& linhas,
                        const std::vector<std::string>& formatos) {
  // The column headings have nothing to head once the columns are gone.
  if (report::Band* h = r.frame.FindBand("ppHeaderBand")) h->visible = false;
  const double linha = report::MmToPx(5);
  r.detail.elements.clear();
  r.zebra.clear();
  // Three units of margin above and three below the lines; the y of each line starts from the same
  // 3.
  r.detail.height = linha * static_cast<double>(linhas.size()) + 6;
  const report::Font rotulo{"Segoe UI", 10, true, false};
  const report::Font valor{"Segoe UI", 10, false, false};
  const double x = report::MmToPx(40);
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const double y = 3 + linha * static_cast<double>(i);
    const auto& [legenda, campo] = linhas[i];
    r.detail.Label("ppLabel" + campo, x, y, report::MmToPx(50), linha - 2, legenda + ":", rotulo);
    report::Element& e =
        r.detail.Label("ppDBText" + campo, x + report::MmToPx(52), y, report::MmToPx(40), linha - 2, "", valor,
                       report::Align::Right);
    e.field = campo;
    // The formats go by position and may be fewer than the lines; those left over print with none.
    e.format = i < formatos.size() ? formatos[i] : std::string();
  }
  r.pageSummary.reset();
}

// Adds a sub-report with a title, a header and columns of its own, and returns it so the caller
// can finish it. Only the layout and its place are set here, not the rows.
report::DataReport& SubRelatorio(report::DataReport& r, const std::string& titulo, const std::vector<TColuna>& colunas,
                                 report::SubReport::Place lugar) {
  auto sub = std::make_shared<report::DataReport>();
  sub->frame = r.frame;
  // The page's measures are kept from the parent but its bands are not, or the parent's headings
  // would be printed again inside the sub-report.
  sub->frame.bands.clear();
  const double w = r.frame.ContentWidth();
  report::Band& t = sub->frame.AddBand("ppTitleBandSub", report::BandKind::Title, report::MmToPx(6));
  t.Label("ppLabelTituloSub", 4, 4, w - 8, 16, titulo, report::Font{"Segoe UI Semibold", 10, true, false});
  report::Band& h = sub->frame.AddBand("ppHeaderBand", report::BandKind::ColumnHeader, report::MmToPx(5));
  h.Box(0, 0, w, report::MmToPx(5)).name = "ppShapeCabecalhoSub";
  sub->detail.name = "ppDetailBandSub";
  sub->detail.height = report::MmToPx(4.5);
  sub->detail.Box(0, 0, w, report::MmToPx(4.5)).name = "ppShapeDetalheSub";
  // Called once the header and detail bands exist with their boxes, so that the columns are added
  // after the backgrounds.
  Colunas(*sub, colunas);
  report::SubReport s;
  s.report = sub;
  s.place = lugar;
  r.subreports.push_back(std::move(s));
  // The reference stays good after the local pointer goes, because the entry in r.subreports
  // shares ownership; it lasts as long as that entry or another owner does.
  return *sub;
}

// An unknown name throws a logic_error carrying the name, since it means the definition itself is
// wrong and not the user's input.
qv::data::DataSet& ExecucaoRelatorio::Alvo(const std::string& nome) const {
  auto it = alvos.find(nome);
  if (it == alvos.end()) throw std::logic_error("alvo desconhecido no relatório: " + nome);
  return *it->second;
}

// ---------------------------------------------------------------- shares

void AplicaParticipacao(qv::data::DataSet& dados, const Participacao& p) {
  // With a tie-break field the rows are put from the largest value down, equal values by that
  // field. Without one the current order stays, and the running total follows it.
  if (!p.desempate.empty()) dados.SetIndexFieldNames(p.valor + " DESC;" + p.desempate);
  // A full pass comes first because each share needs the total: values 50, 30 and 20 give shares
  // of 50, 30 and 20 percent and running totals of 50, 80 and 100.
  double total = 0;
  for (dados.First(); !dados.Eof(); dados.Next()) total += dados.FieldByName(p.valor).AsFloat();
  double acumulado = 0;
  // Row by row by position: the sort keys do not change, so neither does the order.
  for (int i = 1; i <= dados.RecordCount(); ++i) {
    dados.SetRecNo(i);
    // A total of zero, as when all the values are zero, gives shares of 0 instead of a division by
    // zero.
    const double percentual = total == 0 ? 0 : dados.FieldByName(p.valor).AsFloat() / total * 100;
    acumulado += percentual;
    dados.Edit();
    dados.FieldByName(p.percentual).SetValue(Variant(percentual));
    dados.FieldByName(p.acumulado).SetValue(Variant(acumulado));
    dados.Post();
  }
  dados.First();
}

// ---------------------------------------------------------------- SQL lines

std::string MontaSql(const std::vector<LinhaSql>& linhas, Estado e) {
  // Joins the lines whose condition holds, replacing the marks {0}, {1} and so on in each by the
  // literal of the value at that position. The numbering starts again at {0} on every line.
  std::string sql;
  for (const auto& l : linhas) {
    // The values of a line left out are not evaluated either, so they may rely on its condition.
    if (l.quando && !l.quando(e)) continue;
    std::string t = l.texto;
    for (std::size_t i = 0; i < l.valores.size(); ++i) {
      const std::string marca = "{" + std::to_string(i) + "}";
      const std::string literal = qv::core::SqlLiteral(l.valores[i].first(e), l.valores[i].second);
      // A mark may appear more than once in a line, and each place receives the same literal. The
      // search goes on after the inserted text.
      for (std::size_t p = t.find(marca); p != std::string::npos; p = t.find(marca, p + literal.size()))
        t.replace(p, marca.size(), literal);
    }
    // Nothing is put between the lines, so each text must bring its own space or line break.
    sql += t;
  }
  return sql;
}

// Turns names separated by commas into an array literal with each one in quotes: a,b gives
// {"a","b"}. Spaces around a name are kept, and an empty string gives one empty element, {""}.
std::string ListaTags(const std::string& nomes) {
  std::string lista = "{";
  std::size_t inicio = 0;
  // The comparison includes the size so that an empty name after a final comma is still written.
  // For "a,b" the start goes from 0 to 2 and then to 4, past the size of 3, which ends the loop.
  while (inicio <= nomes.size()) {
    const std::size_t fim = std::min(nomes.find(',', inicio), nomes.size());
    if (lista.size() > 1) lista += ',';
    lista += '"';
    for (std::size_t i = inicio; i < fim; ++i) {
      // A quote or backslash within a name gets a backslash before it, so it does not close the
      // quoted element early.
      if (nomes[i] == '"' || nomes[i] == '\\') lista += '\\';
      lista += nomes[i];
    }
    lista += '"';
    inicio = fim + 1;
  }
  return lista + "}";
}

}  // namespace qv::reports
