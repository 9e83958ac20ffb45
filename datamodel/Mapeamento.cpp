/*
 * Assembles the mapping table from the blocks and answers look-ups by class, key sequence and
 * secret column. CarregaMapeamento collects the descriptors, and the TMapeamento constructor
 * derives the indexes from them once; the getters then only read. The class index holds positions
 * valid in both tabela_ and paraObjetos_, so the two must keep the same length and order.
 * RegistraMapeamento runs these steps and hands the result to the record layer.
 */
#include "datamodel/Mapeamento.h"

#include "datamodel/Blocos.h"
#include "datamodel/Generators.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>

namespace qv::datamodel {

namespace mapeamento_dm_detail {

// Cuts at the last dot: "caixa.sangria" gives "sangria", and a name without a dot comes back
// whole.
std::string SemEsquema(const std::string& tabela) {
  auto p = tabela.rfind('.');
  return p == std::string::npos ? tabela : tabela.substr(p + 1);
}

// The sequence name a class takes by rule: "<table>_<column>_seq" of its CODIGO descriptor.
std::string SequenciaPorRegra(const std::vector<TCampos>& tabela, std::string_view classe,
                              const std::vector<std::uint32_t>* indices) {
  // The case-sensitive class test is needed even with indices, because the index groups names by
  // upper case.
  auto porCodigo = [&](const TCampos& c) { return c.NomeClasse() == classe && c.NomeCampo() == "CODIGO"; };
  // With indices only the class's own rows are visited; null means a scan of the whole table.
  // Either way the first CODIGO wins, and a class without one yields an empty name.
  if (indices) {
    for (auto i : *indices)
      if (porCodigo(tabela[i])) return SemEsquema(tabela[i].Tabela()) + "_" + tabela[i].NomeBancoDados() + "_seq";
    return {};
  }
  for (const auto& c : tabela)
    if (porCodigo(c)) return SemEsquema(c.Tabela()) + "_" + c.NomeBancoDados() + "_seq";
  return {};
}

TProperty Propriedade(const EntradaGenerator& e, const std::string& sequenciaPorRegra) {
  TProperty p;
  p.QtdeCamposFiltro = e.qtdeCamposFiltro;
  std::string seq = e.tipo == TipoSequencia::Propria ? e.sequencia
                    : e.tipo == TipoSequencia::PorRegra ? sequenciaPorRegra
                                                        : std::string();
  // Without a sequence the statement is left at its default, while the quick-search count still
  // applies.
  if (!seq.empty()) p.NomeGenerator = "select nextval('" + seq + "')";
  return p;
}

}  // namespace mapeamento_dm_detail

using namespace mapeamento_dm_detail;

std::vector<TCampos> CarregaMapeamento() {
  std::vector<TCampos> t;
  // Only spares reallocations; the table may grow past this number.
  t.reserve(1024);
  // The order of these calls fixes the table's order, and with it that of Classes().
  blocos::MapeiaSistema(t);
  blocos::MapeiaCadastros(t);
  blocos::MapeiaPessoas(t);
  blocos::MapeiaAuxiliares(t);
  blocos::MapeiaConsultas(t);
  blocos::MapeiaFinanceiro(t);
  blocos::MapeiaNFe(t);
  blocos::MapeiaProdutos(t);
  blocos::MapeiaEstoque(t);
  blocos::MapeiaPedidos(t);
  blocos::MapeiaOrcamentos(t);
  blocos::MapeiaPerdasDevolucoes(t);
  blocos::MapeiaCompras(t);
  blocos::MapeiaFrota(t);
  blocos::MapeiaEcommerce(t);
  blocos::MapeiaCTe(t);
  blocos::MapeiaMDFe(t);
  blocos::MapeiaArquivosFiscais(t);
  return t;
}

TMapeamento::TMapeamento(std::vector<TCampos> tabela) : tabela_(std::move(tabela)) {
  paraObjetos_.reserve(tabela_.size());
  for (const auto& c : tabela_) {
    TCampos n = c;
    // Only the copies given to objects lose the size; tabela_ keeps the descriptors as the blocks
    // declared them.
    if (qv::data::IsInteiro(n.TipoCampo())) n.SetSize(0);
    n.SetValor(qv::data::Variant::Null());
    n.SetValorOld(qv::data::Variant::Null());
    n.SetValorCampoLigacao(qv::data::Variant());
    n.SetAlterado(false);
    paraObjetos_.push_back(std::move(n));
  }
  for (std::uint32_t i = 0; i < tabela_.size(); ++i) {
    const std::string& nome = tabela_[i].NomeClasse();
    auto& lista = porClasse_[qv::text::Maiusculas(nome)];
    // An empty list means operator[] has just created the entry, so the test must come before
    // push_back. The spelling met first is the one listed.
    if (lista.empty()) classes_.push_back(nome);
    lista.push_back(i);
  }
  for (const auto& e : TabelaGenerators()) {
    std::string porRegra;
    if (e.tipo == TipoSequencia::PorRegra) {
      auto it = porClasse_.find(qv::text::Maiusculas(e.classe));
      porRegra = SequenciaPorRegra(tabela_, e.classe, it == porClasse_.end() ? nullptr : &it->second);
      if (it == porClasse_.end()) porRegra.clear();
    }
    // emplace keeps the first entry of a repeated class: TProducao is listed with 3 and later with
    // 1, and 3 stands.
    generators_.emplace(e.classe, Propriedade(e, porRegra));
  }
  // The secret columns by table: the descriptor's own, or the second table of a display field two
  // joins away (its column belongs to that table).
  for (const auto& c : tabela_) {
    if (!c.Sigiloso()) continue;
    const std::string& dona = c.TabelaLigacaoSecundario().empty() ? c.Tabela() : c.TabelaLigacaoSecundario();
    auto& colunas = sigilosas_[qv::text::Minusculas(SemEsquema(dona))];
    const std::string coluna = qv::text::Minusculas(c.NomeBancoDados());
    // Several descriptors can name the same secret column, so it is added once per table.
    if (std::find(colunas.begin(), colunas.end(), coluna) == colunas.end()) colunas.push_back(coluna);
  }
}

std::vector<TCampos> TMapeamento::GetCamposClasse(std::string_view nomeClasse) const {
  const std::string chave = qv::text::Maiusculas(nomeClasse);
  // This name, in whatever case, receives the descriptors of the whole table instead of one
  // class's.
  if (chave == "TCONSULTA") return paraObjetos_;
  std::vector<TCampos> r;
  auto it = porClasse_.find(chave);
  if (it == porClasse_.end()) return r;
  r.reserve(it->second.size());
  for (auto i : it->second) r.push_back(paraObjetos_[i]);
  return r;
}

TProperty TMapeamento::GetGeneratorClasse(std::string_view nomeClasse) const {
  // Unlike GetCamposClasse, this look-up is case-sensitive.
  auto it = generators_.find(std::string(nomeClasse));
  return it == generators_.end() ? TProperty{} : it->second;
}

bool TMapeamento::ClasseMapeada(std::string_view nomeClasse) const {
  auto it = porClasse_.find(qv::text::Maiusculas(nomeClasse));
  // The index ignores case, so the spelling is compared as well. front() exists because a list is
  // created only together with its first position.
  return it != porClasse_.end() && tabela_[it->second.front()].NomeClasse() == nomeClasse;
}

const std::vector<std::string>& TMapeamento::ColunasSigilosas(std::string_view tabela) const {
  // Static, so the reference returned for a table without secrets stays valid after the call.
  static const std::vector<std::string> nenhuma;
  if (sigilosas_.empty()) return nenhuma;
  if (const auto ponto = tabela.rfind('.'); ponto != std::string_view::npos) tabela.remove_prefix(ponto + 1);
  // The gate asks word by word, already in lower case: most look-ups copy nothing.
  const bool minusculas = std::none_of(tabela.begin(), tabela.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  // A lower-case name is searched as a view; one such as "Usuario" is first copied to lower case,
  // the form of the keys.
  auto it = minusculas ? sigilosas_.find(tabela) : sigilosas_.find(qv::text::Minusculas(tabela));
  return it == sigilosas_.end() ? nenhuma : it->second;
}

// Works on a bare table without indexes, by linear scans. The first entry wins, matching what the
// constructor keeps.
TProperty GetGeneratorClasse(const std::vector<TCampos>& tabela, std::string_view nomeClasse) {
  for (const auto& e : TabelaGenerators())
    if (e.classe == nomeClasse)
      return Propriedade(e, e.tipo == TipoSequencia::PorRegra ? SequenciaPorRegra(tabela, nomeClasse, nullptr) : "");
  return {};
}

std::shared_ptr<const TMapeamento> RegistraMapeamento() {
  // Built completely before it is registered; the caller and the record layer are given the same
  // const object.
  auto m = std::make_shared<const TMapeamento>(CarregaMapeamento());
  qv::core::SetMapeamento(m);
  return m;
}

}  // namespace qv::datamodel
