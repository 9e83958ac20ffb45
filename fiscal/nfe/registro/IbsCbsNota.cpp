/*
 * Computes the IBS, CBS and IS of a note held as records: it copies the records into the
 * calculation kernel's plain structs, runs the kernel and writes the differences back. Lines short
 * of codes are first completed from the product register in one query, and only then read into the
 * structs, because the kernel works on what the records hold at that moment. The QV_ITEM and
 * QV_CAB macro lists drive both directions, each listed member using the field of the same name.
 * Copies taken before the run tell the write helpers what changed.
 */
#include "fiscal/nfe/registro/IbsCbsNota.h"

#include "core/net/DAOConexao.h"
#include "engines/core/DFeAuxiliar.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/registro/CamposCalculo.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/SimplesIbsCbs.h"
#include "fiscal/nfe/registro/TabelasIbsCbs.h"
#include "platform/data/DataSet.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::TClasseBase;
using qv::data::Currency;
using qv::data::Variant;

namespace detail_ibscbsnota {

// Empty, non-digit or unparsable text gives `nenhum`, so a caller that passes -1 can tell a
// missing code from a real 000, which reads as 0.
int CodigoDe(std::string_view texto, int nenhum) {
  const std::string t(qv::text::Apara(texto));
  return t.empty() || !qv::text::TodosDigitos(t) ? nenhum : qv::text::LeInteiro<int>(t).value_or(nenhum);
}


// A missing field or a null or empty value leaves `v` alone, so the struct's default stands. The
// int and bool forms follow the same rule.
void Le(const TClasseBase& o, const char* campo, Currency& v) {
  if (!o.CampoExiste(campo)) return;
  if (const Variant x = o.GetCampo(campo); !x.IsEmptyOrNull()) v = x.AsCurrency();
}
void Le(const TClasseBase& o, const char* campo, int& v) {
  if (!o.CampoExiste(campo)) return;
  if (const Variant x = o.GetCampo(campo); !x.IsEmptyOrNull())
    v = qv::text::Estreito<int>(x.TryInt64().value_or(v), campo);
}
void Le(const TClasseBase& o, const char* campo, bool& v) {
  if (!o.CampoExiste(campo)) return;
  if (const Variant x = o.GetCampo(campo); !x.IsEmptyOrNull()) v = qv::text::Maiusculas(qv::text::Apara(x.AsString())) == "S";
}
// Unlike Le, this one assigns in every case: an absent field or empty text sets `nenhum`, whatever
// the struct held.
void LeCodigo(const TClasseBase& o, const char* campo, int& v, int nenhum) {
  v = o.CampoExiste(campo) ? CodigoDe(o.GetCampo(campo).AsString(), nenhum) : nenhum;
}

// Only what the computation changed is written back: the record's other values stay as stored.
void Escreve(TClasseBase& o, const char* campo, Currency antes, Currency depois) {
  // An unchanged amount still goes into an empty field, so a computed 0 is stored as 0 instead of
  // staying null.
  if (o.CampoExiste(campo) && (antes != depois || o.CampoNuloOuVazio(campo))) o.SetCampo(campo, Variant(depois));
}
void Escreve(TClasseBase& o, const char* campo, int antes, int depois) {
  if (o.CampoExiste(campo) && antes != depois) o.SetCampo(campo, Variant(std::int64_t{depois}));
}
void Escreve(TClasseBase& o, const char* campo, bool antes, bool depois) {
  if (o.CampoExiste(campo) && antes != depois) o.SetCampo(campo, Variant(depois ? "S" : "N"));
}
void EscreveCodigo(TClasseBase& o, const char* campo, int antes, int depois, int digitos, int nenhum) {
  if (!o.CampoExiste(campo) || antes == depois) return;
  // `nenhum` goes back as empty text and other codes get their leading zeros: 1 with six digits
  // becomes 000001.
  o.SetCampo(campo, Variant(depois == nenhum ? std::string() : dfeAuxiliar::PreencherZeros(depois, digitos)));
}

calc::Item ItemDoRegistro(const TClasseBase& o) {
  calc::Item i;
// The stringised member name is the field name, so renaming a member in the lists silently cuts it
// off from its column: Le skips fields that do not exist.
#define QV_LE(c) Le(o, #c, i.c);
#define QV_LE_CODIGO(c, digitos, nenhum) LeCodigo(o, #c, i.c, nenhum);
  QV_ITEM_VALORES(QV_LE)
  QV_ITEM_CODIGOS(QV_LE_CODIGO)
  QV_ITEM_INTEIROS(QV_LE)
  QV_ITEM_FLAGS(QV_LE)
#undef QV_LE
#undef QV_LE_CODIGO
  return i;
}

void RegistroDoItem(const calc::Item& antes, const calc::Item& depois, TClasseBase& o) {
#define QV_ESCREVE(c) Escreve(o, #c, antes.c, depois.c);
#define QV_ESCREVE_CODIGO(c, digitos, nenhum) EscreveCodigo(o, #c, antes.c, depois.c, digitos, nenhum);
  QV_ITEM_VALORES(QV_ESCREVE)
  QV_ITEM_CODIGOS(QV_ESCREVE_CODIGO)
  QV_ITEM_INTEIROS(QV_ESCREVE)
  QV_ITEM_FLAGS(QV_ESCREVE)
#undef QV_ESCREVE
#undef QV_ESCREVE_CODIGO
}

calc::Cabecalho CabecalhoDoRegistro(const TNFe& nota, const std::string& ufEmpresa) {
  calc::Cabecalho c;
#define QV_LE(x) Le(nota, #x, c.x);
  QV_CAB_VALORES(QV_LE)
#undef QV_LE
  Le(nota, "CODCFOP", c.CODCFOP);
  Le(nota, "FINALIDADENOTA", c.FINALIDADENOTA);
  Le(nota, "INDICACAODESTINO", c.IDDEST);
  Le(nota, "INDFINAL", c.INDFINAL);
  Le(nota, "MODELONOTA", c.MODELO);
  if (c.MODELO == 0) c.MODELO = 55;
  Le(nota, "ENTEGOVERNAMENTAL", c.ENTEGOVERNAMENTAL);
  Le(nota, "PERCREDUTORCOMPRAGOV", c.PERCREDUTORCOMPRAGOV);
  Le(nota, "TIPONOTADEBITO", c.TIPONOTADEBITO);
  Le(nota, "TIPONOTACREDITO", c.TIPONOTACREDITO);
#define QV_LE(x) Le(nota, #x, c.x);
  QV_CAB_INTEIROS(QV_LE)
#undef QV_LE
  if (const Variant d = nota.GetCampo("DATAHORAEMISSAO"); !d.IsEmptyOrNull()) {
    const auto dia = d.AsDateTime().GetDate();
    c.ANOEMISSAO = dia.Ano();
    // The date packed as one comparable integer: 5 January 2027 gives 20270105.
    c.DATAEMISSAO = dia.Ano() * 10000 + dia.Mes() * 100 + dia.Dia();
  }
  // The record keeps the recipient by its code alone: the rates in force are the country's, and a
  // state's or a town's own rate is looked up by the company's state until the note is reviewed.
  c.UFDESTINATARIO = ufEmpresa;
  return c;
}

}  // namespace detail_ibscbsnota

using namespace detail_ibscbsnota;

std::map<std::int64_t, IbsCbsDoProduto> LeIbsCbsDosProdutos(const std::set<std::int64_t>& produtos) {
  std::map<std::int64_t, IbsCbsDoProduto> r;
  // An empty set returns before the query, since IN () is not valid SQL.
  if (produtos.empty()) return r;
  std::string lista;
  for (auto c : produtos) lista += (lista.empty() ? "" : ", ") + std::to_string(c);
  qv::reports::TConsulta consulta;
  qv::data::DataSet ds;
  consulta.ExecutaRelatorio(ds,
                            "SELECT pro_cd_produto AS CODIGO, pro_ds_cst_ibscbs AS CST, pro_ds_cclasstrib AS CLASSE, "
                            "pro_ds_cst_is AS CSTIS, pro_ds_cclasstrib_is AS CLASSEIS, pro_pc_aliquota_is AS ALIQUOTAIS, "
                            "pro_vl_adrem_ibs AS ADREMIBS, pro_vl_adrem_cbs AS ADREMCBS, pro_ds_cativsn AS CATIVSN "
                            "FROM produto "
                            "WHERE pro_cd_produto IN (" + lista + ")");
  if (!ds.Active()) return r;
  const auto texto = [&ds](const char* c) { return std::string(qv::text::Apara(ds.FieldByName(c).AsString())); };
  for (ds.First(); !ds.Eof(); ds.Next()) {
    IbsCbsDoProduto p;
    p.cst = texto("CST");
    p.classificacao = texto("CLASSE");
    p.cstIs = texto("CSTIS");
    p.classificacaoIs = texto("CLASSEIS");
    p.aliquotaIs = ds.FieldByName("ALIQUOTAIS").Value();
    p.adRemIbs = ds.FieldByName("ADREMIBS").Value();
    p.adRemCbs = ds.FieldByName("ADREMCBS").Value();
    p.atividadeSN = texto("CATIVSN");
    r[ds.FieldByName("CODIGO").AsInteger()] = std::move(p);
  }
  return r;
}

bool EmpresaDoSimples() {
  const auto* dao = qv::core::TDAOConexao::Instancia();
  // An unreadable TIPOIMPOSTO counts as 1 here and in CalculaIbsCbsDaNota, so both reach the same
  // regime.
  return dao && calc::CrtDoRegime(CodigoDe(dao->CampoEmpresa("TIPOIMPOSTO"), 1)) != 3;
}

calc::ClassificacaoDaLinha ClassificacaoDaLinhaDoProduto(const IbsCbsDoProduto* produto, std::string_view cfop,
                                                         int finalidade) {
  const int cst = produto ? CodigoDe(produto->cst, -1) : -1;
  const int classe = produto ? CodigoDe(produto->classificacao, -1) : -1;
  // A classification counts only beside a CST. No CST gives 0 and 1 (000 / 000001) even when the
  // product has a classification; CST 200 without a classification gives 200 and 0. The
  // operation's rule then starts from that pair.
  return calc::ClassificacaoPorOperacao(cst < 0 ? 0 : cst, cst < 0 ? 1 : (classe < 0 ? 0 : classe), cfop, finalidade);
}

void CalculaIbsCbsDaNota(TNFe& nota) {
  const auto tabelas = TabelasIbsCbs();
  auto* dao = qv::core::TDAOConexao::Instancia();
  // Leaves before the records are touched, so without tables or a session the note keeps its
  // fields as they were.
  if (!tabelas || !dao) return;
  calc::Contexto ctx;
  ctx.TipoImposto = CodigoDe(dao->CampoEmpresa("TIPOIMPOSTO"), 1);
  ctx.EmpresaUF = qv::text::Maiusculas(qv::text::Apara(dao->CampoEmpresa("UF")));
  ctx.IbsCbs = tabelas;
  if (calc::CrtDoRegime(ctx.TipoImposto) != 3) ctx.Simples = SimplesIbsCbsDaEmpresa();
  calc::Nota n;
  n.cabecalho = CabecalhoDoRegistro(nota, ctx.EmpresaUF);
  ctx.UFDestinatario = n.cabecalho.UFDESTINATARIO;

  const auto vazio = [](const TClasseBase& i, const char* campo) {
    return i.CampoExiste(campo) && qv::text::Apara(i.GetCampo(campo).AsString()).empty();
  };
  // Only a Simples company's lines need their activity: another's leave it empty and read nothing for it.
  const bool simples = calc::CrtDoRegime(ctx.TipoImposto) != 3;
  // The set asks for a product once however many lines share it; lines that need nothing and codes
  // of 0 or less are left out.
  std::set<std::int64_t> faltam;
  for (const auto& i : nota.ListItem)
    if (vazio(*i, "CSTIBSCBS") || (simples && vazio(*i, "CATIVSN")))
      if (const auto p = i->GetCampo("CODPRODUTO").TryInt64().value_or(0); p > 0) faltam.insert(p);
  const auto produtos = LeIbsCbsDosProdutos(faltam);
  for (const auto& i : nota.ListItem) {
    // Comes before the CST test below, so a line that keeps its own CST still receives its
    // activity.
    if (simples && vazio(*i, "CATIVSN")) {
      const auto p = produtos.find(i->GetCampo("CODPRODUTO").TryInt64().value_or(0));
      if (p != produtos.end() && !p->second.atividadeSN.empty()) i->SetCampo("CATIVSN", Variant(p->second.atividadeSN));
    }
    // A line with its own CST keeps its whole set of codes, the selective tax and per-unit rates
    // included.
    if (!qv::text::Apara(i->GetCampo("CSTIBSCBS").AsString()).empty()) continue;
    const auto p = produtos.find(i->GetCampo("CODPRODUTO").TryInt64().value_or(0));
    const IbsCbsDoProduto* produto = p == produtos.end() ? nullptr : &p->second;
    const auto linha = ClassificacaoDaLinhaDoProduto(produto, i->GetCampo("CFOP").AsString(), n.cabecalho.FINALIDADENOTA);
    i->SetCampo("CSTIBSCBS", Variant(dfeAuxiliar::PreencherZeros(linha.cst, 3)));
    // A classification of 0 means none was found and is stored as empty text, not 000000.
    i->SetCampo("CCLASSTRIB", Variant(linha.classificacao > 0 ? dfeAuxiliar::PreencherZeros(linha.classificacao, 6) : std::string()));
    i->SetCampo("INDDOACAO", Variant(linha.doacao ? "S" : "N"));
    // The three selective-tax fields move together; a product without that CST leaves the line's
    // own values in place.
    if (produto && !produto->cstIs.empty()) {
      i->SetCampo("CSTIS", Variant(produto->cstIs));
      i->SetCampo("CCLASSTRIBIS", Variant(produto->classificacaoIs));
      i->SetCampo("ALIQUOTAIS", produto->aliquotaIs);
    }
    if (produto) {
      i->SetCampo("ADREMIBS", produto->adRemIbs);
      i->SetCampo("ADREMCBS", produto->adRemCbs);
    }
  }

  // Read after the codes are filled in, so the kernel sees them; the same copy is its input and
  // the later reference for what changed.
  std::vector<calc::Item> antes;
  for (const auto& i : nota.ListItem) antes.push_back(ItemDoRegistro(*i));
  n.itens = antes;
  const calc::Cabecalho cabecalhoAntes = n.cabecalho;
  n = calc::CalculaIbsCbsNota(std::move(n), ctx);
  // Items are matched by position, so the kernel must return them in the given order and number.
  for (std::size_t k = 0; k < antes.size(); ++k) RegistroDoItem(antes[k], n.itens[k], *nota.ListItem[k]);
#define QV_ESCREVE(x) Escreve(nota, #x, cabecalhoAntes.x, n.cabecalho.x);
  QV_CAB_VALORES(QV_ESCREVE)
  QV_CAB_INTEIROS(QV_ESCREVE)
#undef QV_ESCREVE
}

}  // namespace qv::nfe
