#include "fiscal/nfe/modelo/IbsCbsItens.h"

#include "core/base/Log.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "engines/core/DFeAuxiliar.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "fiscal/nfe/registro/IbsCbsNota.h"
#include "platform/data/DataSet.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

#include <map>
#include <set>
#include <string>

namespace qv::nfe {

using qv::data::DataSet;
using qv::data::Variant;

namespace detail_ibscbsitens {

bool SemCst(const DataSet& itens) {
  const auto* f = itens.FindField("CSTIBSCBS");
  return f && qv::text::Apara(f->AsString()).empty();
}

// A line without its activity in the Simples takes its product's as its codes are taken.
bool SemAtividade(const DataSet& itens) {
  const auto* f = itens.FindField("CATIVSN");
  return f && qv::text::Apara(f->AsString()).empty();
}

}  // namespace detail_ibscbsitens

using namespace detail_ibscbsitens;

void ClassificaItensIbsCbs(const DataSet& dados, DataSet& itens) {
  if (!itens.Active() || itens.IsEmpty() || !itens.FindField("CSTIBSCBS")) return;
  // Only a Simples company's lines need their activity: another's read nothing for it.
  const bool simples = EmpresaDoSimples();
  std::set<std::int64_t> faltam;
  itens.First();
  for (; !itens.Eof(); itens.Next())
    if ((SemCst(itens) || (simples && SemAtividade(itens))) && InteiroCampo(itens, "CODPRODUTO") > 0)
      faltam.insert(InteiroCampo(itens, "CODPRODUTO"));
  // No server (a note made on its datasets alone), or a read batch whose answers would wait: nothing is
  // read now.
  if (!faltam.empty() && (!qv::core::TDAOConexao::Instancia() || qv::core::GatewaySQL().EmTransacaoConsulta())) return;
  std::map<std::int64_t, IbsCbsDoProduto> produtos;
  try {
    produtos = LeIbsCbsDosProdutos(faltam);
  } catch (const std::exception& e) {
    // The lines stay without their codes, to be read on the next pass, rather than take the general
    // rule a product may not follow.
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           std::string("Classificação do IBS/CBS dos produtos não lida: ") + e.what());
    return;
  }
  const int finalidade = qv::text::Estreito<int>(InteiroCampo(dados, "FINALIDADENOTA"), "FINALIDADENOTA");
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const auto p = produtos.find(InteiroCampo(itens, "CODPRODUTO"));
    const IbsCbsDoProduto* produto = p == produtos.end() ? nullptr : &p->second;
    if (simples && produto && SemAtividade(itens) && !produto->atividadeSN.empty()) {
      GravaCampo(itens, "CATIVSN", Variant(produto->atividadeSN));
      PostaEdicao(itens);
    }
    if (!SemCst(itens)) continue;
    const auto linha = ClassificacaoDaLinhaDoProduto(produto, TextoCampo(itens, "CFOP"), finalidade);
    GravaCampo(itens, "CSTIBSCBS", Variant(dfeAuxiliar::PreencherZeros(linha.cst, 3)));
    GravaCampo(itens, "CCLASSTRIB", Variant(linha.classificacao > 0 ? dfeAuxiliar::PreencherZeros(linha.classificacao, 6) : std::string()));
    if (itens.FindField("INDDOACAO")) GravaCampo(itens, "INDDOACAO", Variant(linha.doacao ? "S" : "N"));
    if (produto) {
      if (!produto->cstIs.empty() && itens.FindField("CSTIS")) {
        GravaCampo(itens, "CSTIS", Variant(produto->cstIs));
        GravaCampo(itens, "CCLASSTRIBIS", Variant(produto->classificacaoIs));
        GravaCampo(itens, "ALIQUOTAIS", produto->aliquotaIs);
      }
      if (itens.FindField("ADREMIBS")) {
        GravaCampo(itens, "ADREMIBS", produto->adRemIbs);
        GravaCampo(itens, "ADREMCBS", produto->adRemCbs);
      }
    }
    PostaEdicao(itens);
  }
  itens.First();
}

}  // namespace qv::nfe
