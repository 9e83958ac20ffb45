#include "fiscal/nfe/modelo/IbsCbsItens.h"

#include "core/base/Log.h"
#include "core/data/GatewaySQL.h"
#include "core/net/DAOConexao.h"
#include "fiscal/nfe/calc/IbsCbs.h"
#include "fiscal/nfe/modelo/DadosNFe.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

#include <map>
#include <set>
#include <string>

namespace qv::nfe {

using qv::data::DataSet;
using qv::data::Variant;

namespace detail_ibscbsitens {

struct DoProduto {
  std::string cst, classificacao, cstIs, classificacaoIs;
  Variant aliquotaIs, adRemIbs, adRemCbs;
};

int Codigo(const std::string& t) { return t.empty() || !qv::text::TodosDigitos(t) ? -1 : std::stoi(t); }

std::string Digitos(int v, int n) {
  if (v < 0) return {};
  std::string t = std::to_string(v);
  if (t.size() < static_cast<std::size_t>(n)) t.insert(0, static_cast<std::size_t>(n) - t.size(), '0');
  return t;
}

std::map<std::int64_t, DoProduto> LeProdutos(const std::set<std::int64_t>& chaves) {
  std::map<std::int64_t, DoProduto> r;
  if (chaves.empty()) return r;
  std::string lista;
  for (auto c : chaves) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  qv::reports::TConsulta consulta;
  DataSet ds;
  consulta.ExecutaRelatorio(ds,
                            "SELECT pro_cd_produto AS CODIGO, pro_ds_cst_ibscbs AS CST, pro_ds_cclasstrib AS CLASSE, "
                            "pro_ds_cst_is AS CSTIS, pro_ds_cclasstrib_is AS CLASSEIS, pro_pc_aliquota_is AS ALIQUOTAIS, "
                            "pro_vl_adrem_ibs AS ADREMIBS, pro_vl_adrem_cbs AS ADREMCBS FROM produto "
                            "WHERE pro_cd_produto IN (" + lista + ")");
  if (!ds.Active()) return r;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    DoProduto p;
    p.cst = std::string(qv::text::Apara(ds.FieldByName("CST").AsString()));
    p.classificacao = std::string(qv::text::Apara(ds.FieldByName("CLASSE").AsString()));
    p.cstIs = std::string(qv::text::Apara(ds.FieldByName("CSTIS").AsString()));
    p.classificacaoIs = std::string(qv::text::Apara(ds.FieldByName("CLASSEIS").AsString()));
    p.aliquotaIs = ds.FieldByName("ALIQUOTAIS").Value();
    p.adRemIbs = ds.FieldByName("ADREMIBS").Value();
    p.adRemCbs = ds.FieldByName("ADREMCBS").Value();
    r[ds.FieldByName("CODIGO").AsInteger()] = std::move(p);
  }
  return r;
}

bool SemCst(const DataSet& itens) {
  const auto* f = itens.FindField("CSTIBSCBS");
  return f && qv::text::Apara(f->AsString()).empty();
}

}  // namespace detail_ibscbsitens

using namespace detail_ibscbsitens;

void ClassificaItensIbsCbs(const DataSet& dados, DataSet& itens) {
  if (!itens.Active() || itens.IsEmpty() || !itens.FindField("CSTIBSCBS")) return;
  std::set<std::int64_t> faltam;
  itens.First();
  for (; !itens.Eof(); itens.Next())
    if (SemCst(itens) && InteiroCampo(itens, "CODPRODUTO") > 0) faltam.insert(InteiroCampo(itens, "CODPRODUTO"));
  // No server (a note made on its datasets alone), or a read batch whose answers would wait: nothing is
  // read now.
  if (!faltam.empty() && (!qv::core::TDAOConexao::Instancia() || qv::core::GatewaySQL().EmTransacaoConsulta())) return;
  std::map<std::int64_t, DoProduto> produtos;
  try {
    produtos = LeProdutos(faltam);
  } catch (const std::exception& e) {
    // The lines stay without their codes, to be read on the next pass, rather than take the general
    // rule a product may not follow.
    qv::core::Log::Escreve(qv::core::Log::Prefixo(qv::core::TGeral),
                           std::string("Classificação do IBS/CBS dos produtos não lida: ") + e.what());
    return;
  }
  const int finalidade = static_cast<int>(InteiroCampo(dados, "FINALIDADENOTA"));
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (!SemCst(itens)) continue;
    const auto p = produtos.find(InteiroCampo(itens, "CODPRODUTO"));
    const DoProduto* produto = p == produtos.end() ? nullptr : &p->second;
    const int cst = produto ? Codigo(produto->cst) : -1;
    const int classe = produto ? Codigo(produto->classificacao) : -1;
    const auto linha = calc::ClassificacaoPorOperacao(cst < 0 ? 0 : cst, cst < 0 ? 1 : (classe < 0 ? 0 : classe),
                                                     TextoCampo(itens, "CFOP"), finalidade);
    GravaCampo(itens, "CSTIBSCBS", Variant(Digitos(linha.cst, 3)));
    GravaCampo(itens, "CCLASSTRIB", Variant(linha.classificacao > 0 ? Digitos(linha.classificacao, 6) : std::string()));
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
