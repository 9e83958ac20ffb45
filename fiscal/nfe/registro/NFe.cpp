#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "core/data/Lote.h"
#include "core/data/Mapeamento.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Notificador.h"
#include "engines/core/DFeUtil.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"
#include "fiscal/nfe/registro/OrigemNFe.h"
#include "platform/text/Inteiro.h"
#include "reports/Consulta.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

namespace qv::nfe {

using qv::core::AppError;
using qv::core::GatewaySQL;
using qv::core::TClasseBase;
using qv::data::Variant;

namespace registro_detail {

// The nine lists in the order they are read, and the class of each.
constexpr const char* kClasses[] = {"TNFeItem",
                                    "TNFeDuplicata",
                                    "TNFeReferenciada",
                                    "TNFeFormaPagamento",
                                    "TNFeItemImportacao",
                                    "TNFeItemImportacaoAdicao",
                                    "TNFeItemRastreabilidade",
                                    "TNFeItemExportacao",
                                    "TNFeItemVeiculosNovos"};
enum Lista { kItens, kDuplicatas, kReferenciadas, kPagamentos, kDeclaracoes, kAdicoes, kLotes, kExportacao, kVeiculos };
constexpr std::size_t kListas = 9;

std::int64_t Inteiro(const Variant& v) { return v.TryInt64().value_or(0); }

std::int64_t Campo(const TClasseBase& o, std::string_view nome) { return Inteiro(o.GetCampo(nome)); }

struct Efeito {
  std::string nome;
  std::shared_ptr<IEfeitosNFe> efeitos;
};

std::mutex& MutexEfeitos() {
  static std::mutex m;
  return m;
}
std::vector<Efeito>& Efeitos() {
  static std::vector<Efeito> e;
  return e;
}
std::vector<Efeito> EfeitosRegistrados() {
  std::lock_guard l(MutexEfeitos());
  return Efeitos();
}

// The payment-means codes of the NF-e layout; one-digit codes are written with their leading zero.
bool NormalizaTipoPagamento(std::string& codigo) {
  static const std::set<std::string> validos = {"01", "02", "03", "04", "05", "10", "11", "12", "13", "14", "15",
                                                "16", "17", "18", "19", "20", "21", "22", "90", "99"};
  if (codigo.size() == 1) codigo.insert(codigo.begin(), '0');
  return validos.count(codigo) > 0;
}

// The table and key column of a code class, from the mapping.
std::pair<std::string, std::string> TabelaChave(std::string_view classe) {
  for (const auto& c : qv::core::Mapeamento().GetCamposClasse(classe))
    if (c.key()) return {c.Tabela(), c.NomeBancoDados()};
  throw AppError("Erro Classe", "Classe sem chave: " + std::string(classe));
}

// The number a new note was stored with, read back in its save's request.
struct NumeroGravado : qv::core::IDestinoSQL {
  std::int64_t numero = 0;
  void InicioResposta(const std::vector<qv::core::ColunaSQL>&) override {}
  void Linha(const std::vector<Variant>& valores) override {
    if (!valores.empty()) numero = Inteiro(valores.front());
  }
};

}  // namespace registro_detail

using namespace registro_detail;

void RegistraEfeitosNFe(std::string nome, std::shared_ptr<IEfeitosNFe> efeitos) {
  std::lock_guard l(MutexEfeitos());
  auto& e = Efeitos();
  auto it = std::find_if(e.begin(), e.end(), [&](const Efeito& x) { return x.nome == nome; });
  if (it != e.end()) it->efeitos = std::move(efeitos);
  else e.push_back({std::move(nome), std::move(efeitos)});
}

void RemoveEfeitosNFe(std::string_view nome) {
  std::lock_guard l(MutexEfeitos());
  std::erase_if(Efeitos(), [&](const Efeito& x) { return x.nome == nome; });
}

TNFe::TNFe() : TClasseBase("TNFe") {}

std::vector<TListaObjetos*> TNFe::Listas() {
  return {&ListItem,          &DuplicatasNFe,      &ListNFeReferenciada,
          &ListFormaPagamentoNFe, &ListaDadosImportacao, &ListaDadosImportacaoAdicao,
          &ListaDadosRastreabilidade, &ListaDadosExportacao, &ListaDadosVeiculosNovos};
}

std::vector<int> TNFe::GeraSerieNumero(int pSerie) {
  qv::reports::TConsulta consulta;
  return SerieNumero(consulta.GetNumeroNFe(pSerie), pSerie);
}

std::vector<int> TNFe::SerieNumeroLido(qv::data::DataSet& lido, int pSerie) {
  return SerieNumero(qv::reports::TConsulta::NumeroNFeLido(lido, pSerie), pSerie);
}

std::vector<int> TNFe::SerieNumero(const std::vector<int>& r, int pSerie) {
  const int serie = r.size() > 0 ? r[0] : std::max(pSerie, 0);
  const int numero = r.size() > 1 ? r[1] : 0;
  if (numero < 999999999) return {serie, numero + 1};
  return GeraSerieNumero(serie + 1);
}

int TNFe::ClassificaOperacaoCfop(int codCfop) {
  // A CFOP the national table brought after the first rows is keyed by its own number (7102 for
  // 7.102): its first digit says where it goes (1 and 5 inside the state, 2 and 6 to another, 3 and 7
  // abroad). The first rows keep their old keys, in ranges of the same three kinds.
  if (codCfop >= 1000 && codCfop <= 7999) {
    const int primeiro = codCfop / 1000;
    return primeiro == 4 ? 0 : (primeiro - 1) % 4 + 1;
  }
  struct Faixa {
    int de, ate, classe;
  };
  static constexpr Faixa faixas[] = {{1, 109, 1},   {110, 214, 2}, {215, 241, 3},
                                     {242, 376, 1}, {377, 505, 2}, {506, 528, 3}};
  for (const auto& f : faixas)
    if (codCfop >= f.de && codCfop <= f.ate) return f.classe;
  return 0;
}

void TNFe::OrdenarItens() {
  std::stable_sort(ListItem.begin(), ListItem.end(), [](const auto& a, const auto& b) {
    return Campo(*a, "CONTROLEITEM") < Campo(*b, "CONTROLEITEM");
  });
}

void TNFe::AntesDePesquisar() {
  TClasseBase::AntesDePesquisar();
  SetFiltro("AMBIENTE", qv::core::tcIgual, Variant(qv::reports::TConsulta::Ambiente(qv::reports::adNFe)), {}, true);
}

void TNFe::LeListas(const Variant& codigo, std::vector<std::unique_ptr<TClasseBase>>& leitores) {
  auto listas = Listas();
  for (std::size_t i = 0; i < kListas; ++i) {
    listas[i]->clear();
    auto& l = leitores.emplace_back(std::make_unique<TClasseBase>(kClasses[i]));
    l->SetFiltro("CODIGONFE", qv::core::tcIgual, codigo, {}, true);
    l->BDToList(*listas[i]);
  }
}

void TNFe::DepoisDoRead() {
  TClasseBase::DepoisDoRead();
  // The loaders hold the queued selects' targets until the batch is answered.
  std::vector<std::unique_ptr<TClasseBase>> leitores;
  qv::core::EmUmPedido([&] { LeListas(GetCampo("CODIGO"), leitores); });
  OrdenarItens();
  GuardaListas();
}

bool TNFe::LeComListas(std::int64_t codigo) { return LeComListas(codigo, {}); }

bool TNFe::LeComListas(std::int64_t codigo, const std::function<void()>& junto) {
  if (codigo <= 0) return false;
  std::vector<std::unique_ptr<TClasseBase>> leitores;
  bool juntos = false;
  const bool achou = LeComFilhos(
      codigo,
      [&] {
        LeListas(Variant(codigo), leitores);
        if (junto) junto();
      },
      juntos);
  if (!juntos || !achou) return achou;
  OrdenarItens();
  GuardaListas();
  return true;
}

void TNFe::ConfereCodigos() const {
  // key kind -> the keys used; required kinds list 0 too, which no row holds.
  std::map<std::string, std::set<std::int64_t>> usados;
  auto usa = [&](const char* classe, std::int64_t chave, bool obrigatorio) {
    if (chave != 0 || obrigatorio) usados[classe].insert(chave);
  };
  usa("TCfop", Campo(*this, "CODCFOP"), true);
  for (const auto& item : ListItem) {
    usa("TCfop", Campo(*item, "CODCFOP"), true);
    usa("TUnidade", Campo(*item, "CODUNIDADE"), true);
    usa("TUnidade", Campo(*item, "CODUNIDADETRIBUTADA"), true);
    usa("TCstOrigem", Campo(*item, "CODCSTORIGEM"), true);
    usa("TCst", Campo(*item, "CODCST"), false);
    usa("TCsosn", Campo(*item, "CODCSOSN"), false);
    usa("TCstIpi", Campo(*item, "CODCSTIPI"), false);
    usa("TCstPis", Campo(*item, "CODCSTPIS"), false);
    usa("TCstCofins", Campo(*item, "CODCSTCOFINS"), false);
    usa("TAnp", Campo(*item, "ANP"), false);
  }
  std::string sql;
  for (const auto& [classe, chaves] : usados) {
    const auto [tabela, coluna] = TabelaChave(classe);
    std::string lista;
    for (auto k : chaves) lista += (lista.empty() ? "" : ",") + std::to_string(k);
    if (!sql.empty()) sql += " UNION ALL ";
    // Class names and keys only: integers written by the program, no outside text.
    sql += "SELECT '" + std::string(classe).substr(1) + " ' || k AS r FROM unnest(ARRAY[" + lista +
           "]::bigint[]) AS k WHERE NOT EXISTS (SELECT 1 FROM " + tabela + " WHERE " + coluna + " = k)";
  }
  std::string faltam;
  if (!sql.empty()) {
    // The code tables are the auxiliary data, which only the server's own migrations write, each with a
    // new row of their version: codes found whole once are not asked again while that version stands.
    // The version rides on the session's reads and the last one learned stands, so checking it costs
    // no request of its own.
    static std::mutex mutexConferidos;
    static std::pair<std::string, std::set<std::string>> conferidos;
    const std::string versao = VersaoTabelasAuxiliares();
    {
      std::lock_guard lock(mutexConferidos);
      if (conferidos.first == versao && conferidos.second.count(sql)) sql.clear();
    }
    if (!sql.empty()) {
      faltam =
          GatewaySQL().ValorImediato("SELECT string_agg(r, ', ') FROM (" + sql + ") AS faltam", "TNFe").AsString();
      if (faltam.empty()) {
        std::lock_guard lock(mutexConferidos);
        // A few code sets a session uses all day; a new version starts the list over.
        if (conferidos.first != versao || conferidos.second.size() > 500) conferidos = {versao, {}};
        conferidos.second.insert(sql);
      }
    }
  }
  std::string pagamentos;
  for (const auto& p : ListFormaPagamentoNFe) {
    std::string tipo = p->GetCampo("TIPOPAGAMENTO").AsString();
    if (NormalizaTipoPagamento(tipo)) p->SetCampo("TIPOPAGAMENTO", Variant(tipo));
    else pagamentos += (pagamentos.empty() ? "Forma de pagamento " : ", ") + tipo;
  }
  if (!pagamentos.empty()) faltam += (faltam.empty() ? "" : ", ") + pagamentos;
  if (!faltam.empty()) throw AppError("Erro no preenchimento do NF-e", "Código(s) desconhecido(s): " + faltam);
}

// Each item takes as children the flat rows whose item control number is its CONTROLEITEM (the
// declaration's additions go under their declaration), and as old children its rows as read.
void TNFe::DistribuiSubregistros() {
  // A new note's key and its rows' are drawn by the server in the save's own request: each row binds
  // its parent's key when the parent is inserted (the record layer's link), so none is asked here.
  auto armazenada = [&](Lista l) -> const TListaObjetos& {
    static const TListaObjetos vazia;
    return armazenadas_.size() == kListas ? armazenadas_[l] : vazia;
  };
  auto liga = [](TClasseBase& pai, const std::shared_ptr<TClasseBase>& filho, const char* ligacao) {
    if (Campo(*filho, ligacao) == 0) filho->SetCampo(ligacao, pai.GetCampo("CODIGO"));
    pai.AddItem(filho);
  };

  for (const auto& decl : ListaDadosImportacao) {
    decl->LimpaItens();
    decl->LimpaItensOld();
    decl->SetpCampoLigacaoMaster("CODIGO");
    decl->SetpCampoLigacaoItens("CODNFEITEMIMPORTACAO");
    const auto codigo = Campo(*decl, "CODIGO");
    for (const auto& a : armazenada(kAdicoes))
      if (Campo(*a, "CODNFEITEMIMPORTACAO") == codigo) decl->AddItemOld(a);
    for (const auto& a : ListaDadosImportacaoAdicao)
      if (Campo(*a, "CONTROLE") == Campo(*decl, "CONTROLE") &&
          Campo(*a, "CONTROLENFEITEM") == Campo(*decl, "CONTROLENFEITEM"))
        liga(*decl, a, "CODNFEITEMIMPORTACAO");
  }

  struct Sub {
    Lista lista;
    const char* controleDoItem;
  };
  static constexpr Sub subs[] = {{kDeclaracoes, "CONTROLENFEITEM"},
                                 {kLotes, "CONTROLE"},
                                 {kExportacao, "CONTROLENFEITEM"},
                                 {kVeiculos, "CONTROLEITEM"}};
  auto listas = Listas();
  for (const auto& item : ListItem) {
    item->LimpaItens();
    item->LimpaItensOld();
    item->SetpCampoLigacaoMaster("CODIGO");
    item->SetpCampoLigacaoItens("CODNFEITEM");
    const auto codigo = Campo(*item, "CODIGO");
    const auto controle = Campo(*item, "CONTROLEITEM");
    for (const auto& s : subs) {
      for (const auto& o : armazenada(s.lista))
        if (Campo(*o, "CODNFEITEM") == codigo) item->AddItemOld(o);
      for (const auto& o : *listas[s.lista])
        if (Campo(*o, s.controleDoItem) == controle) liga(*item, o, "CODNFEITEM");
    }
  }
}

void TNFe::PreparaGravacao() {
  ConfereCodigos();
  DistribuiSubregistros();
  LimpaItens();
  LimpaItensOld();
  for (Lista l : {kItens, kDuplicatas, kReferenciadas, kPagamentos}) {
    for (const auto& o : *Listas()[l]) AddItem(o);
    if (armazenadas_.size() == kListas)
      for (const auto& o : armazenadas_[l]) AddItemOld(o);
  }
}

void TNFe::Insere(std::string_view, std::string_view) {
  avisoNumero_.clear();
  if (Campo(*this, "NUMERONFE") == 0) {
    // Series 0 is a series of its own ("série única"): the caller gives the series.
    const auto serieNumero = GeraSerieNumero(qv::text::Estreito<int>(Campo(*this, "SERIENOTA"), "SERIENOTA"));
    SetCampo("SERIENOTA", Variant(serieNumero[0]));
    SetCampo("NUMERONFE", Variant(serieNumero[1]));
  }
  if (Campo(*this, "AMBIENTE") == 0)
    SetCampo("AMBIENTE", Variant(qv::reports::TConsulta::Ambiente(qv::reports::adNFe)));
  if (Campo(*this, "MODELONOTA") == 0) SetCampo("MODELONOTA", Variant(55));
  if (CampoNuloOuVazio("STATUS")) SetCampo("STATUS", Variant("G"));
  // The access key's numeric code is drawn once, here, and kept: a key generated again for the
  // same note (a resend after a lost answer) must be the same key.
  if (Campo(*this, "CODIGONUMERICONFE") == 0)
    SetCampo("CODIGONUMERICONFE", Variant(DFeUtil::GerarCodigoDFe(Campo(*this, "NUMERONFE"), 8)));
  PreparaGravacao();
  qv::core::IGatewaySQL& gw = GatewaySQL();
  const bool proprio = !gw.EmTransacao();
  const std::int64_t pedido = Campo(*this, "NUMERONFE");
  if (!proprio) {
    TClasseBase::Insere("CODIGO", "CODIGONFE");
    if (DepoisDasEscritas) DepoisDasEscritas(*this);
    GuardaListas();
    return;
  }
  // The number the server kept is read in the save's own request, after its writes.
  // Outside the batch: the answer is poured into it after the commit.
  NumeroGravado gravado;
  qv::core::EmLote(NomeClasse(), [&] {
    TClasseBase::Insere("CODIGO", "CODIGONFE");
    ConsultaAposComiteComChave({ConverteClasseToSQL(" SELECT TNFe.NUMERONFE FROM TNFe WHERE TNFe.CODIGO = "), ""},
                               static_cast<qv::core::IDestinoSQL&>(gravado));
    if (DepoisDasEscritas) DepoisDasEscritas(*this);
  });
  GuardaListas();
  ConfereNumero(pedido, gravado.numero);
}

void TNFe::Atualiza(std::string_view, std::string_view) {
  PreparaGravacao();
  TClasseBase::Atualiza("CODIGO", "CODIGONFE");
  GuardaListas();
}

// What was just written is what a next save compares with.
void TNFe::GuardaListas() {
  armazenadas_.clear();
  for (auto* l : Listas()) armazenadas_.push_back(*l);
}

// The server gives a new note whose number was taken meanwhile the next free one of its series.
void TNFe::ConfereNumero(std::int64_t numeroPedido, std::int64_t gravado) {
  if (gravado == 0 || gravado == numeroPedido) return;
  SetCampo("NUMERONFE", Variant(gravado));
  avisoNumero_ = "O número " + std::to_string(numeroPedido) + " já estava em uso: a NF-e foi gravada com o número " +
                 std::to_string(gravado) + ".";
  qv::core::Notifica(qv::core::TmAviso, avisoNumero_);
}

void TNFe::DepoisDeInserir() {
  TClasseBase::DepoisDeInserir();
  MarcaOrigemNFe(*this, Origem);
}

void TNFe::DepoisDeAtualizar() {
  TClasseBase::DepoisDeAtualizar();
  const std::string anterior = GetCampoOld("STATUS").AsString();
  const std::string status = GetCampo("STATUS").AsString();
  if (anterior == status) return;
  for (const auto& e : EfeitosRegistrados()) e.efeitos->NaTransicao(*this, anterior);
  // A denied note is never used again either: like the stock documents, its transfers are released.
  if (status == "C" || status == "I" || status == "D") LiberaOrigensSemNotaNFe(*this);
}

void TNFe::DepoisDeApagar() {
  TClasseBase::DepoisDeApagar();
  for (const auto& e : EfeitosRegistrados()) e.efeitos->NaExclusao(*this);
  LiberaOrigensSemNotaNFe(*this);
}

}  // namespace qv::nfe
