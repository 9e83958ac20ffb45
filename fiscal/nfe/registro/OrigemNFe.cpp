#include "fiscal/nfe/registro/OrigemNFe.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/base/Erros.h"
#include "core/data/Campos.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/registro/NFe.h"
#include "platform/text/Inteiro.h"

namespace qv::nfe {

namespace {

using qv::data::Variant;

// How a document kind is marked: the fields written (the note's key into `campoNota`), the field
// whose value says the document already has a note of that kind, and whether the documents are the
// logged company's.
struct Marca {
  TipoOrigemNFe tipo;
  const char* classe;
  const char* campoNota;
  std::vector<std::pair<const char*, const char*>> fixos;  // field, SQL literal
  const char* campoTemNota;  // numeric (other than 0 = has one) or, with `flag`, "S" = has one
  bool flag;
  bool empresa;
  const char* espera;
  const char* recusa;
};

const std::vector<Marca>& Marcas() {
  static const std::vector<Marca> m = {
      {TipoOrigemNFe::Pedido, "TPedido", "CODDOCUMENTO", {{"TIPODOCUMENTO", "1"}, {"STATUSANDAMENTO", "5"}},
       "TIPODOCUMENTO", false, true, "Atualizando pedido, aguarde...",
       "Pedido já capturado por um documento fiscal. A NF-e não foi gravada."},
      {TipoOrigemNFe::OrdemServico, "TOrdemServico", "CODNFEGERADA", {}, "CODNFEGERADA", false, false,
       "Atualizando ordem de serviço, aguarde...", "Ordem de serviço já possui NF-e. A NF-e não foi gravada."},
      {TipoOrigemNFe::Consignacao, "TConsignacao", "CODNFE", {{"GEROUNFE", "'S'"}}, "GEROUNFE", true, false,
       "Atualizando consignação, aguarde...", "Consignação já possui NF-e. A NF-e não foi gravada."},
      {TipoOrigemNFe::ProdutoPerda, "TProdutoPerda", "CODNFE", {{"GEROUNFE", "'S'"}}, "GEROUNFE", true, true,
       "Atualizando dados perda, aguarde...", "Perda de produto já possui NF-e. A NF-e não foi gravada."},
      {TipoOrigemNFe::ProdutoDevolucao, "TProdutoDevolucao", "CODNFE", {}, "CODNFE", false, true,
       "Atualizando dados devolução, aguarde...", "Devolução de produto já possui NF-e. A NF-e não foi gravada."},
      {TipoOrigemNFe::ProdutoTransfNotaEntrada, "TProdutoTransferenciaNotaEntrada", "CODNFE", {}, "CODNFE", false,
       false, "Atualizando dados produto transferência, aguarde...",
       "Transferência de produto já possui NF-e. A NF-e não foi gravada."},
      {TipoOrigemNFe::ContagemEstoque, "TContagemEstoque", "", {{"STATUS", "'J'"}}, "", false, false,
       "Atualizando contagem de estoque, aguarde...",
       "Contagem de estoque já possui NF-e deste tipo. A NF-e não foi gravada."},
  };
  return m;
}

std::map<TipoOrigemNFe, FabricaRegistroOrigemNFe>& Fabricas() {
  static std::map<TipoOrigemNFe, FabricaRegistroOrigemNFe> f;
  return f;
}

// The origin's record: the one its room installed, else a plain record of its table.
std::unique_ptr<qv::core::TClasseBase> RegistroDe(TipoOrigemNFe tipo, const char* classe) {
  if (const auto f = Fabricas().find(tipo); f != Fabricas().end() && f->second) return f->second();
  return std::unique_ptr<qv::core::TClasseBase>(new qv::core::TClasseBase(classe));
}

const Marca* MarcaDe(TipoOrigemNFe tipo) {
  for (const auto& m : Marcas())
    if (m.tipo == tipo) return &m;
  return nullptr;
}

std::string Coluna(const qv::core::TClasseBase& classe, std::string_view campo) {
  const auto* c = classe.CampoByName(campo);
  if (!c || c->Ligado(classe.TabelaPropria()))
    throw qv::core::AppError("Campo " + std::string(campo) + " da classe " + classe.NomeClasse() + " não localizado",
                             "Programador favor verificar");
  return c->NomeBancoDados();
}

}  // namespace

void InstalaRegistroOrigemNFe(TipoOrigemNFe tipo, FabricaRegistroOrigemNFe fabrica) {
  Fabricas()[tipo] = std::move(fabrica);
}

std::vector<std::int64_t> CodigosDaLista(const std::string& lista) {
  std::vector<std::int64_t> r;
  std::string numero;
  bool valida = !lista.empty();
  for (char ch : lista) {
    if (std::isdigit(static_cast<unsigned char>(ch))) {
      numero += ch;
    } else {
      if (!numero.empty()) r.push_back(qv::text::LeInteiro<long long>(numero).value_or(0));
      numero.clear();
      if (ch != '(' && ch != ')' && ch != ',' && ch != ' ') valida = false;
    }
  }
  if (!numero.empty()) r.push_back(qv::text::LeInteiro<long long>(numero).value_or(0));
  if (!valida) r.clear();
  return r;
}

std::string ListaDeCodigos(const std::vector<std::int64_t>& codigos) {
  if (codigos.empty()) return {};
  std::string s = "(";
  for (std::size_t i = 0; i < codigos.size(); ++i) s += (i ? ", " : "") + std::to_string(codigos[i]);
  return s + ")";
}

const char* TextoEsperaOrigem(const OrigemNFe& origem) {
  if (origem.tipo == TipoOrigemNFe::Pedido && origem.codigos.size() > 1) return "Atualizando pedido(s), aguarde...";
  const Marca* m = MarcaDe(origem.tipo);
  return m ? m->espera : "";
}

void MarcaOrigemNFe(const TNFe& nfe, const OrigemNFe& origem) {
  if (origem.Vazia()) return;
  const Marca* m = MarcaDe(origem.tipo);
  if (!m) return;
  // The note's key may still be the one the server draws in the save's own request: the statements
  // name it bound, as the note's INSERT does.
  const qv::core::TCampos* chave = nfe.CampoByName("CODIGO");
  const bool reservada = chave && chave->ChaveReservada() && chave->Valor().TryInt64().value_or(0) <= 0;
  if (!reservada && nfe.GetCampo("CODIGO").TryInt64().value_or(0) <= 0)
    throw qv::core::AppError("Erro ao Incluir", "NF-e sem código ao marcar sua origem.");
  const auto registro = RegistroDe(origem.tipo, m->classe);
  const qv::core::TClasseBase& classe = *registro;
  // The count's note field follows the note's direction: entry or exit adjustment.
  std::string campoNota = m->campoNota;
  if (origem.tipo == TipoOrigemNFe::ContagemEstoque)
    campoNota = nfe.GetCampo("TIPOOPERACAO").TryInt64().value_or(1) == 0 ? "CODNFEENTRADA" : "CODNFESAIDA";
  const std::string temNota = Coluna(classe, *m->campoTemNota ? std::string(m->campoTemNota) : campoNota);
  const std::string colNota = Coluna(classe, campoNota);

  // Keys and fixed values only: every value here is an integer or a constant of this file.
  std::string onde = Coluna(classe, "CODIGO") + " IN " + ListaDeCodigos(origem.codigos);
  if (m->empresa) onde += " AND " + Coluna(classe, "CODEMPRESA") + " = " + std::to_string(qv::core::EmpresaLogada());
  std::string set;
  for (const auto& [campo, valor] : m->fixos) set += ", " + Coluna(classe, campo) + " = " + valor;
  // Only a document with no mark is free: a return given back to stock without a note holds -1.
  const std::string livre = m->flag ? "COALESCE(" + temNota + ", 'N') <> 'S'" : "COALESCE(" + temNota + ", 0) = 0";

  nfe.ExecutaComChave({"UPDATE " + classe.TabelaPropria() + " SET " + colNota + " = ",
                       set + " WHERE " + onde + " AND " + livre});
  // Rows of repeated keys count once.
  std::vector<std::int64_t> unicos;
  for (auto c : origem.codigos)
    if (std::find(unicos.begin(), unicos.end(), c) == unicos.end()) unicos.push_back(c);
  nfe.ExecutaComChave({"SELECT exige_origens_nfe(" + std::to_string(unicos.size()) + ", (SELECT count(*) FROM " +
                           classe.TabelaPropria() + " WHERE " + onde + " AND " + colNota + " = ",
                       "), " + qv::core::SqlLiteral(Variant(std::string(m->recusa)), qv::core::ftString) + ")"});
}

void LiberaTransferenciaNFe(const TNFe& nfe) {
  if (nfe.GetCampo("NFEVIAPRODUTOTRANSFNOTAENTRADA").AsString() != "S") return;
  const std::int64_t nota = nfe.GetCampo("CODIGO").TryInt64().value_or(0);
  if (nota <= 0) return;
  const auto registro = RegistroDe(TipoOrigemNFe::ProdutoTransfNotaEntrada, "TProdutoTransferenciaNotaEntrada");
  const qv::core::TClasseBase& classe = *registro;
  const std::string coluna = Coluna(classe, "CODNFE");
  qv::core::GatewaySQL().Executa("UPDATE " + classe.TabelaPropria() + " SET " + coluna + " = 0 WHERE " + coluna +
                                     " = " + std::to_string(nota),
                                 "TProdutoTransferenciaNotaEntrada");
}

}  // namespace qv::nfe
