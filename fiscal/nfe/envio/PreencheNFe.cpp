#include "fiscal/nfe/envio/PreencheNFe.h"

#include "core/base/Erros.h"
#include "engines/core/DFeConversao.h"
#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/DFeDateTime.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "fiscal/nfe/envio/CamposPartesNFe.h"
#include "fiscal/nfe/calc/IbsCbsDaOrigem.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "platform/data/Utf8.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>

namespace qv::nfe {

using qv::core::AppError;
using qv::core::TClasseBase;
using qv::data::Currency;
using qv::data::Variant;
namespace eng = ::nfe;
using namespace dfeConversao;
using namespace dfeConversaoNFe;

const Variant* TComplementosNFe::Valor(const TClasseBase& linha, std::string_view nome) const {
  auto l = valores_.find(&linha);
  if (l == valores_.end()) return nullptr;
  auto v = l->second.find(nome);
  return v == l->second.end() ? nullptr : &v->second;
}

std::string TextoReais(Currency v) {
  const Currency a = v < 0 ? -v : v;
  return std::string(v < 0 ? "-R$ " : "R$ ") + a.Formata(2);
}

namespace preenche_detail {

std::string Trim(std::string_view s) { return std::string(qv::text::Apara(s)); }

// The record's values, read by name: the row's own mapped value, else a complement.
struct Leitor {
  const TComplementosNFe* comp;

  // A joined column with nothing behind it (no product, no person) is null, not 0: only then does a
  // complement stand in.
  Variant V(const TClasseBase& o, std::string_view n) const {
    const auto* campo = o.CampoByName(n);
    const Variant bruto = campo ? campo->Valor() : Variant();
    const std::string* t = bruto.Get<std::string>();
    if ((bruto.IsEmptyOrNull() || (t && t->empty())) && comp)
      if (const Variant* c = comp->Valor(o, n)) return *c;
    return o.GetCampo(n);
  }
  std::string S(const TClasseBase& o, std::string_view n) const { return V(o, n).AsString(); }
  // A whole number; empty is 0, any other text that is not one refuses the document.
  std::int64_t I(const TClasseBase& o, std::string_view n) const {
    const Variant v = V(o, n);
    if (v.IsEmptyOrNull()) return 0;
    if (auto i = v.TryInt64()) return *i;
    const std::string t = Trim(v.AsString());
    if (t.empty()) return 0;
    throw AppError("Erro no preenchimento do NF-e", "'" + t + "' não é um valor inteiro válido (" + std::string(n) + ").");
  }
  Currency C(const TClasseBase& o, std::string_view n) const {
    const Variant v = V(o, n);
    if (v.IsEmptyOrNull()) return Currency();
    if (const Currency* c = v.Get<Currency>()) return *c;
    if (v.IsNumeric()) return v.AsCurrency();
    if (auto c = Currency::Parse(v.AsString())) return *c;
    return Currency();
  }
};

// The old "strzero": trimmed, left-padded with zeros, its last `n` characters kept.
std::string StrZero(std::string s, std::size_t n) {
  s = Trim(s);
  if (s.size() < n) s.insert(0, n - s.size(), '0');
  return s.substr(s.size() - n);
}

// A document (CNPJ, CPF) without mask characters; the letters of an alphanumeric CNPJ stay.
std::string SemMascara(std::string_view s) {
  std::string r;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// Postal codes and municipality codes: digits only, as a number; `estrito` refuses what is not one.
int Numero(const std::string& texto, bool estrito, std::string_view campo) {
  const std::string d = qv::text::SoDigitos(texto);
  if (d.empty() || d.size() != SemMascara(texto).size()) {
    if (!estrito || Trim(texto).empty()) return 0;
    throw AppError("Erro no preenchimento do NF-e", "'" + texto + "' não é um número válido (" + std::string(campo) + ").");
  }
  return qv::text::LeInteiro<int>(d).value_or(0);
}

// An address's CEP as the layout carries it: none abroad (UF "EX"), where a postal code is no CEP.
int CepDoEndereco(const std::string& cep, const std::string& uf, bool estrito) {
  if (qv::text::Maiusculas(Trim(uf)) == "EX") return 0;
  return Numero(cep, estrito, "CEP");
}

dfe::TDateTime ParaEngine(const qv::data::DateTime& d, const qv::data::Time& t) {
  const auto data = d.GetDate();
  if (data.IsZero()) return 0;
  return dfe::EncodeDateTime(data.Ano(), data.Mes(), data.Dia(), t.Hora(), t.Minuto(), t.Segundo());
}
dfe::TDateTime ParaEngine(const qv::data::DateTime& d) { return ParaEngine(d, d.GetTime()); }

// A code of the record converted by the engine's table; an unknown or empty one refuses the
// document naming the field and the item, instead of becoming the table's first code.
template <class F>
auto Converte(F conversao, const std::string& codigo, std::string_view campo, int nItem) {
  bool ok = true;
  auto r = conversao(ok, codigo);
  if (!ok || Trim(codigo).empty()) {
    std::string onde = nItem > 0 ? " no item " + std::to_string(nItem) : "";
    throw AppError("Erro no preenchimento do NF-e",
                   "Código '" + codigo + "' desconhecido para " + std::string(campo) + onde + ".");
  }
  return r;
}

// The note's day as yyyymmdd.
int DiaDaNota(const Leitor& l, const TClasseBase& n) {
  const Variant v = l.V(n, "DATAHORAEMISSAO");
  if (v.IsEmptyOrNull()) return 0;
  const auto d = v.AsDateTime().GetDate();
  return d.IsZero() ? 0 : d.Ano() * 10000 + d.Mes() * 100 + d.Dia();
}

int CrtDaEmpresa(const TContextoPreenchimento& ctx) {
  const std::string regime = Trim(ctx.empresa("TIPOIMPOSTO"));
  return calc::CrtDoRegime(qv::text::TodosDigitos(regime) ? qv::text::LeInteiro<int>(regime).value_or(1) : 1);
}

// A code the record keeps as its digits: `nenhum` when empty.
int Codigo(const std::string& texto, int nenhum) {
  const std::string t = Trim(texto);
  return t.empty() || !qv::text::TodosDigitos(t) ? nenhum : qv::text::LeInteiro<int>(t).value_or(nenhum);
}

std::string Digitos(int v, std::size_t n) {
  std::string t = std::to_string(v);
  if (t.size() < n) t.insert(0, n - t.size(), '0');
  return t;
}

}  // namespace preenche_detail

using namespace preenche_detail;

std::vector<std::string> PendenciasIbsCbsNFe(const TNFe& pNfe, const TContextoPreenchimento& ctx) {
  const Leitor l{ctx.complementos};
  calc::Cabecalho cab;
  cab.DATAEMISSAO = DiaDaNota(l, pNfe);
  cab.ANOEMISSAO = cab.DATAEMISSAO / 10000;
  cab.MODELO = qv::text::Estreito<int>(l.I(pNfe, "MODELONOTA"), "MODELONOTA");
  cab.UFDESTINATARIO = qv::text::Maiusculas(Trim(l.S(pNfe, campos::kDestinatario.uf)));
  if (cab.UFDESTINATARIO.empty()) cab.UFDESTINATARIO = qv::text::Maiusculas(Trim(ctx.empresa("UF")));
  cab.MUNICIPIODESTINO = Codigo(l.S(pNfe, campos::kDestinatario.codCidade), 0);
  cab.ENTEGOVERNAMENTAL = qv::text::Estreito<int>(l.I(pNfe, "ENTEGOVERNAMENTAL"), "ENTEGOVERNAMENTAL");
  cab.FINALIDADENOTA = qv::text::Estreito<int>(l.I(pNfe, "FINALIDADENOTA"), "FINALIDADENOTA");
  cab.TIPONOTACREDITO = qv::text::Estreito<int>(l.I(pNfe, "TIPONOTACREDITO"), "TIPONOTACREDITO");
  cab.TIPONOTADEBITO = qv::text::Estreito<int>(l.I(pNfe, "TIPONOTADEBITO"), "TIPONOTADEBITO");
  cab.TPREGIMEIBSCBS = qv::text::Estreito<int>(l.I(pNfe, "TPREGIMEIBSCBS"), "TPREGIMEIBSCBS");
  std::vector<calc::LinhaIbsCbs> linhas;
  for (const auto& i : pNfe.ListItem) {
    calc::LinhaIbsCbs linha{Codigo(l.S(*i, "CSTIBSCBS"), -1), Codigo(l.S(*i, "CCLASSTRIB"), 0), {}};
    // A line that gives back or adjusts another note's keeps that note's rates, not the day's.
    const bool daOrigem = calc::FinalidadeReverte(cab.FINALIDADENOTA) && l.C(*i, "ORIGEMBCIBSCBS") > qv::data::Currency();
    const char* const aliquotas[] = {"ALIQUOTACBS", "ALIQUOTAIBSUF", "ALIQUOTAIBSMUN"};
    if (!daOrigem)
      for (int t = 0; t < 3; ++t) linha.aliquotas[t] = l.C(*i, aliquotas[t]);
    linha.atividadeSN = Codigo(l.S(*i, "CATIVSN"), 0);
    linha.aliquotasSN[0] = l.C(*i, "PERCIBSSN");
    linha.aliquotasSN[1] = l.C(*i, "PERCCBSSN");
    linhas.push_back(linha);
  }
  calc::Contexto c;
  const std::string regime = Trim(ctx.empresa("TIPOIMPOSTO"));
  c.TipoImposto = qv::text::TodosDigitos(regime) ? qv::text::LeInteiro<int>(regime).value_or(1) : 1;
  c.IbsCbs = ctx.ibsCbs;
  c.Simples = ctx.simples;
  return calc::PendenciasIbsCbs(cab, linhas, c);
}

bool TPreencheNFe::IbsCbsDevido(const TNFe& pNfe) const {
  const Leitor l{ctx_.complementos};
  return ctx_.ibsCbs && calc::IbsCbsDevido(DiaDaNota(l, pNfe), CrtDaEmpresa(ctx_));
}

void TPreencheNFe::PreencheIbsCbs(const TNFe& pNfe, const TClasseBase& item, int nDet) {
  if (!IbsCbsDevido(pNfe)) return;
  const Leitor l{ctx_.complementos};
  auto& det = Nota().Det[nDet];
  auto& imp = det.Imposto;
  const calc::TabelaIbsCbs& tabela = *ctx_.ibsCbs;
  calc::Item k;
  k.CSTIBSCBS = Codigo(l.S(item, "CSTIBSCBS"), -1);
  k.CCLASSTRIB = Codigo(l.S(item, "CCLASSTRIB"), 0);
  const int cst = calc::CstDoItem(k), classe = calc::ClassificacaoDoItem(k);
  const calc::CstIbsCbs* c = tabela.Cst(cst);
  const calc::ClassificacaoIbsCbs* cl = tabela.Classificacao(classe);
  const auto C = [&](std::string_view campo) { return l.C(item, campo); };
  auto& t = imp.IBSCBS;
  t.CST = Digitos(cst, 3);
  t.cClassTrib = Digitos(classe, 6);
  t.indDoacao = l.S(item, "INDDOACAO") == "S";
  if (c && c->tributacao) {
    t.grupo = ::nfe::TGrupoIBSCBS::IBSCBS;
    auto& g = t.gIBSCBS;
    g.vBC = C("VALORBCIBSCBS");
    const bool compraGov = l.I(pNfe, "ENTEGOVERNAMENTAL") > 0;
    // Each sphere's fields of the record, named whole.
    struct CamposParte {
      const char *aliquota, *diferimento, *valorDiferido, *devolvido, *reducao, *efetiva, *valor;
    };
    const auto parte = [&](::nfe::TIBSCBSParte& p, const CamposParte& f) {
      p.p = C(f.aliquota);
      p.temDif = c->diferimento;
      p.pDif = C(f.diferimento);
      p.vDif = C(f.valorDiferido);
      p.vDevTrib = C(f.devolvido);
      p.temDevTrib = p.vDevTrib > 0;
      p.pRedAliq = C(f.reducao);
      p.pAliqEfet = C(f.efetiva);
      // The reduction's group where the CST asks for it (ind_gRed) or the note is a government
      // purchase, and only where the sphere's rate is above zero (rules UB26-20, UB45-20 and UB64-20 of
      // the technical note 2025.002-RTC v1.34).
      p.temRed = (c->reducao || compraGov) && p.p > 0;
      p.v = C(f.valor);
    };
    parte(g.gIBSUF, {"ALIQUOTAIBSUF", "PERCDIFERIMENTOIBSUF", "VALORDIFERIMENTOIBSUF", "VALORDEVOLVIDOIBSUF",
                     "PERCREDUCAOIBSUF", "ALIQUOTAEFETIVAIBSUF", "VALORIBSUF"});
    parte(g.gIBSMun, {"ALIQUOTAIBSMUN", "PERCDIFERIMENTOIBSMUN", "VALORDIFERIMENTOIBSMUN", "VALORDEVOLVIDOIBSMUN",
                      "PERCREDUCAOIBSMUN", "ALIQUOTAEFETIVAIBSMUN", "VALORIBSMUN"});
    parte(g.gCBS, {"ALIQUOTACBS", "PERCDIFERIMENTOCBS", "VALORDIFERIMENTOCBS", "VALORDEVOLVIDOCBS", "PERCREDUCAOCBS",
                   "ALIQUOTAEFETIVACBS", "VALORCBS"});
    g.vIBS = C("VALORIBS");
    if (cl && cl->tributacaoRegular) {
      g.temTribRegular = true;
      auto& r = g.gTribRegular;
      r.CSTReg = Digitos(Codigo(l.S(item, "CSTREGIBSCBS"), 0), 3);
      r.cClassTribReg = Digitos(Codigo(l.S(item, "CCLASSTRIBREG"), 1), 6);
      r.pAliqEfetRegIBSUF = C("ALIQUOTAREGIBSUF");
      r.vTribRegIBSUF = C("VALORREGIBSUF");
      r.pAliqEfetRegIBSMun = C("ALIQUOTAREGIBSMUN");
      r.vTribRegIBSMun = C("VALORREGIBSMUN");
      r.pAliqEfetRegCBS = C("ALIQUOTAREGCBS");
      r.vTribRegCBS = C("VALORREGCBS");
    }
    if (compraGov) {
      g.temTribCompraGov = true;
      auto& x = g.gTribCompraGov;
      x.pAliqIBSUF = C("ALIQUOTACOMPRAGOVIBSUF");
      x.vTribIBSUF = C("VALORCOMPRAGOVIBSUF");
      x.pAliqIBSMun = C("ALIQUOTACOMPRAGOVIBSMUN");
      x.vTribIBSMun = C("VALORCOMPRAGOVIBSMUN");
      x.pAliqCBS = C("ALIQUOTACOMPRAGOVCBS");
      x.vTribCBS = C("VALORCOMPRAGOVCBS");
    }
  } else if (c && c->monofasica) {
    t.grupo = ::nfe::TGrupoIBSCBS::Mono;
    auto& m = t.gIBSCBSMono;
    // The classification says the kind: the retention of 620002, the tax charged before of 620003 and
    // 620006, else the producer's.
    m.tipo = classe == 620002                      ? ::nfe::TMonofasia::Retencao
             : classe == 620003 || classe == 620006 ? ::nfe::TMonofasia::Retida
                                                    : ::nfe::TMonofasia::Padrao;
    m.qBC = C("QUANTBCMONO");
    m.adRemIBS = C("ADREMIBS");
    m.adRemCBS = C("ADREMCBS");
    m.vIBS = C("VALORIBSMONO");
    m.vCBS = C("VALORCBSMONO");
    m.vTotIBSMonoItem = m.vIBS;
    m.vTotCBSMonoItem = m.vCBS;
  } else if (c && c->transferenciaCredito) {
    t.grupo = ::nfe::TGrupoIBSCBS::TransfCred;
    t.gTransfCred.vIBS = C("VALORTRANSFIBS");
    t.gTransfCred.vCBS = C("VALORTRANSFCBS");
  } else if (c && c->ajusteCredito) {
    t.grupo = ::nfe::TGrupoIBSCBS::AjusteCompet;
    t.gAjusteCompet.competApur = Trim(l.S(item, "COMPETENCIAAJUSTE"));
    t.gAjusteCompet.vIBS = C("VALORAJUSTEIBS");
    t.gAjusteCompet.vCBS = C("VALORAJUSTECBS");
  }
  if (cl && cl->estornoCredito) {
    t.temEstornoCred = true;
    t.gEstornoCred.vIBSEstCred = C("VALORESTORNOIBS");
    t.gEstornoCred.vCBSEstCred = C("VALORESTORNOCBS");
  }
  if (!Trim(l.S(item, "CODCREDPRES")).empty() && cl && cl->creditoPresumido && Nota().Ide.modelo == 55) {
    t.temCredPresOper = true;
    auto& p = t.gCredPresOper;
    p.vBCCredPres = C("VALORBCCREDPRES");
    p.cCredPres = Digitos(Codigo(l.S(item, "CODCREDPRES"), 0), 2);
    p.pCredPresIBS = C("PERCCREDPRESIBS");
    p.vCredPresIBS = C("VALORCREDPRESIBS");
    p.temIBS = p.pCredPresIBS > 0;
    p.pCredPresCBS = C("PERCCREDPRESCBS");
    p.vCredPresCBS = C("VALORCREDPRESCBS");
    p.temCBS = p.pCredPresCBS > 0;
  }
  // The selective tax from 2027, on the goods it is given to.
  if (!Trim(l.S(item, "CSTIS")).empty() && DiaDaNota(l, pNfe) >= 20270101) {
    imp.IS.CSTIS = Digitos(Codigo(l.S(item, "CSTIS"), 0), 3);
    imp.IS.cClassTribIS = Digitos(Codigo(l.S(item, "CCLASSTRIBIS"), 0), 6);
    imp.IS.temValores = true;
    imp.IS.vBCIS = C("VALORBCIS");
    imp.IS.pIS = C("ALIQUOTAIS");
    imp.IS.vIS = C("VALORIS");
  }
  det.temVItem = true;
  det.vItem = C("VALORITEM");
  if (const std::string chave = Trim(l.S(item, "CHAVEREFERENCIADAITEM")); chave.size() == 44) {
    det.DFeReferenciadoChave = chave;
    det.DFeReferenciadoItem = qv::text::Estreito<int>(l.I(item, "ITEMREFERENCIADO"), "ITEMREFERENCIADO");
  }
}

// The totals sum the lines as written: every line that carries them, as the authority sums them.
void TPreencheNFe::PreencheTotaisIbsCbs(const TNFe& pNfe) {
  if (!IbsCbsDevido(pNfe)) return;
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  auto& t = n.Total;
  auto& x = t.IBSCBSTot;
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& d = n.Det[i];
    const auto& imp = d.Imposto;
    if (!imp.IS.CSTIS.empty()) {
      t.temISTot = true;
      t.vIS += imp.IS.vIS;
    }
    const auto& b = imp.IBSCBS;
    if (b.CST.empty()) continue;
    t.temIBSCBSTot = true;
    if (b.grupo == ::nfe::TGrupoIBSCBS::IBSCBS) {
      const auto& g = b.gIBSCBS;
      x.temIBS = x.temCBS = true;
      x.vBCIBSCBS += g.vBC;
      x.vDifUF += g.gIBSUF.vDif;
      x.vDevTribUF += g.gIBSUF.vDevTrib;
      x.vIBSUF += g.gIBSUF.v;
      x.vDifMun += g.gIBSMun.vDif;
      x.vDevTribMun += g.gIBSMun.vDevTrib;
      x.vIBSMun += g.gIBSMun.v;
      x.vIBS += g.vIBS;
      x.vDifCBS += g.gCBS.vDif;
      x.vDevTribCBS += g.gCBS.vDevTrib;
      x.vCBS += g.gCBS.v;
    }
    if (b.temCredPresOper) {
      x.vCredPresIBS += b.gCredPresOper.vCredPresIBS;
      x.vCredPresCBS += b.gCredPresOper.vCredPresCBS;
    }
    if (b.grupo == ::nfe::TGrupoIBSCBS::Mono) {
      const auto& m = b.gIBSCBSMono;
      x.temMono = true;
      switch (m.tipo) {
        case ::nfe::TMonofasia::Padrao: x.vIBSMono += m.vIBS, x.vCBSMono += m.vCBS; break;
        case ::nfe::TMonofasia::Retencao: x.vIBSMonoReten += m.vIBS, x.vCBSMonoReten += m.vCBS; break;
        case ::nfe::TMonofasia::Retida: x.vIBSMonoRet += m.vIBS, x.vCBSMonoRet += m.vCBS; break;
      }
    }
    if (b.temEstornoCred) {
      x.temEstornoCred = true;
      x.vIBSEstCred += b.gEstornoCred.vIBSEstCred;
      x.vCBSEstCred += b.gEstornoCred.vCBSEstCred;
    }
  }
  t.temVNFTot = true;
  t.vNFTot = l.C(pNfe, "TOTALNOTAIBSCBS");
}

// The regime the note was computed in (emit/tpRegimeIBSCBS), where its issuer's notes carry one.
int TPreencheNFe::RegimeSimplesDaNota(const TNFe& pNfe) const {
  if (!IbsCbsDevido(pNfe) || CrtDaEmpresa(ctx_) == 3) return 0;
  const Leitor l{ctx_.complementos};
  return qv::text::Estreito<int>(l.I(pNfe, "TPREGIMEIBSCBS"), "TPREGIMEIBSCBS");
}

// A Simples Nacional company's line (Nota Técnica 2026.005): its activity, and the taxes the DAS pays
// given as their shares (gTribSN) in place of their regular group: inside the DAS no gIBSCBS at all,
// past the sub-limit gIBSCBS without gCBS. Revenue outside the Simples (90), and a line its CST does not
// tax, keep what PreencheIbsCbs wrote.
void TPreencheNFe::PreencheSimplesIbsCbs(const TNFe& pNfe, const TClasseBase& item, int nDet) {
  const int regime = RegimeSimplesDaNota(pNfe);
  if (regime == 0) return;
  const Leitor l{ctx_.complementos};
  auto& det = Nota().Det[nDet];
  const int atividade = Codigo(l.S(item, "CATIVSN"), 0);
  if (atividade > 0) det.Prod.cAtivSN = Digitos(atividade, 2);
  auto& t = det.Imposto.IBSCBS;
  if ((regime != 1 && regime != 2) || atividade == 90 || t.grupo != ::nfe::TGrupoIBSCBS::IBSCBS) return;
  t.temTribSN = t.temCBSSN = true;
  t.pCBSSN = l.C(item, "PERCCBSSN");
  t.vCBSSN = l.C(item, "VALORCBSSN");
  if (regime == 1) {
    t.grupo = ::nfe::TGrupoIBSCBS::Nenhum;
    t.temIBSSN = true;
    t.pIBSSN = l.C(item, "PERCIBSSN");
    t.vIBSSN = l.C(item, "VALORIBSSN");
  } else {
    t.gIBSCBS.temCBS = false;
  }
}

// The totals follow the lines as written: a group of the totals where a line carries its own.
void TPreencheNFe::PreencheTotaisSimples(const TNFe& pNfe) {
  if (RegimeSimplesDaNota(pNfe) == 0) return;
  eng::TNFe& n = Nota();
  auto& x = n.Total.IBSCBSTot;
  x.temIBS = x.temCBS = x.temTribSN = false;
  x.vIBSSN = x.vCBSSN = Currency();
  for (int i = 0; i < n.Det.Count(); ++i) {
    const auto& b = n.Det[i].Imposto.IBSCBS;
    if (b.grupo == ::nfe::TGrupoIBSCBS::IBSCBS) {
      x.temIBS = true;
      x.temCBS = x.temCBS || b.gIBSCBS.temCBS;
    }
    if (!b.temTribSN) continue;
    x.temTribSN = true;
    x.vIBSSN += b.vIBSSN;
    x.vCBSSN += b.vCBSSN;
  }
}

eng::TNFe& TPreencheNFe::Nota() {
  if (notas_.Count() == 0) throw AppError("Erro no preenchimento do NF-e", "Nenhuma nota na lista.");
  return notas_.Items(notas_.Count() - 1).NFe();
}

void TPreencheNFe::PreencheTudo(TNFe& pNfe) {
  PreencheIdentificacao(pNfe);
  PreencheItensNFe(pNfe);
  PreencheTotais(pNfe);
  PreencheTransporte(pNfe);
  PreencheEntrega(pNfe);
  PreencheRetirada(pNfe);
  PreencheCobranca(pNfe);
  PreenchePagamentos(pNfe);
  PreencheInformacoesAdicionais(pNfe);
  PreencheReferenciadas(pNfe);
  PreencheExportacao(pNfe);
  PreencheResponsavelTecnico(pNfe);
}

bool TPreencheNFe::InterestadualNaoContribuinte(const TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  return Trim(ctx_.empresa("UF")) != l.S(pNfe, campos::kDestinatario.uf) &&
         Nota().Dest.indIEDest != TpcnindIEDest::inContribuinte;
}

void TPreencheNFe::PreencheIdentificacao(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = notas_.Add().NFe();
  auto& ide = n.Ide;
  const auto finalidade = l.I(pNfe, "FINALIDADENOTA");
  if (finalidade == 3) ide.natOp = "999 – Estorno de NF-e não cancelada no prazo legal";
  else if (!l.S(pNfe, "NATUREZAOPERACAO").empty()) ide.natOp = l.S(pNfe, "NATUREZAOPERACAO");
  else ide.natOp = qv::data::utf8::Truncate(l.S(pNfe, "DESCRICAOCFOP"), 60);
  ide.modelo = qv::text::Estreito<int>(l.I(pNfe, "MODELONOTA"), "MODELONOTA");
  ide.serie = qv::text::Estreito<int>(l.I(pNfe, "SERIENOTA"), "SERIENOTA");
  ide.nNF = qv::text::Estreito<int>(l.I(pNfe, "NUMERONFE"), "NUMERONFE");
  ide.cNF = qv::text::Estreito<int>(l.I(pNfe, "CODIGONUMERICONFE"), "CODIGONUMERICONFE");
  // The time of day is kept as "hh:nn:ss" whatever the machine's regional settings.
  qv::data::Time hora;
  const std::string textoHora = Trim(l.S(pNfe, "HORAEMISSAO"));
  if (!textoHora.empty()) {
    auto t = qv::data::Time::Parse(textoHora);
    if (!t) throw AppError("Erro no preenchimento do NF-e", "'" + textoHora + "' não é uma hora válida.");
    hora = *t;
  } else {
    hora = l.V(pNfe, "DATAHORAEMISSAO").IsEmptyOrNull() ? qv::data::Time() : l.V(pNfe, "DATAHORAEMISSAO").AsDateTime().GetTime();
  }
  auto dataDe = [&](std::string_view campo) {
    const Variant v = l.V(pNfe, campo);
    return v.IsEmptyOrNull() ? qv::data::DateTime() : v.AsDateTime();
  };
  ide.dEmi = ParaEngine(dataDe("DATAHORAEMISSAO"), hora);
  ide.dSaiEnt = ParaEngine(dataDe("DATAHORASAIDAENTRADA"), hora);
  if (const auto t = l.I(pNfe, "TIPOOPERACAO"); t == 0 || t == 1) ide.tpNF = t == 0 ? tnEntrada : tnSaida;
  switch (l.I(pNfe, "INDICACAODESTINO")) {
    case 1: ide.idDest = doInterna; break;
    case 2: ide.idDest = doInterestadual; break;
    case 3: ide.idDest = doExterior; break;
    default: break;
  }
  ide.tpEmis = static_cast<TpcnTipoEmissao>(ctx_.formaEmissao);
  pNfe.SetCampo("TIPOEMISSAO", Variant(ctx_.formaEmissao));
  if (ide.tpEmis != teNormal) {
    ide.dhCont = ParaEngine(ctx_.agora());
    ide.xJust = "Serviço de autorização de NF-e (modelo 55) encontra-se indisponível devido a problemas técnicos";
  }
  ide.tpAmb = ctx_.ambiente == 1 ? taProducao : taHomologacao;
  ide.verProc = l.S(pNfe, "VERSAOPROC");
  const std::string codMun = ctx_.empresa("CODMUNICIPIO");
  ide.cUF = Numero(codMun.substr(0, std::min<std::size_t>(2, codMun.size())), false, "UF");
  ide.cMunFG = Numero(codMun, true, "município do emitente");
  switch (finalidade) {
    case 1: ide.finNFe = fnNormal; break;
    case 2: ide.finNFe = fnComplementar; break;
    case 3: ide.finNFe = fnAjuste; break;
    case 4: ide.finNFe = fnDevolucao; break;
    case 5: ide.finNFe = fnCredito; break;
    case 6: ide.finNFe = fnDebito; break;
    default: break;
  }
  ide.tpNFDebito = finalidade == 6 ? qv::text::Estreito<int>(l.I(pNfe, "TIPONOTADEBITO"), "TIPONOTADEBITO") : 0;
  ide.tpNFCredito = finalidade == 5 ? qv::text::Estreito<int>(l.I(pNfe, "TIPONOTACREDITO"), "TIPONOTACREDITO") : 0;
  if (IbsCbsDevido(pNfe) && l.I(pNfe, "ENTEGOVERNAMENTAL") > 0) {
    ide.tpEnteGov = qv::text::Estreito<int>(l.I(pNfe, "ENTEGOVERNAMENTAL"), "ENTEGOVERNAMENTAL");
    ide.pRedutor = l.C(pNfe, "PERCREDUTORCOMPRAGOV");
    ide.tpOperGov = l.I(pNfe, "OPERACAOGOVERNAMENTAL") > 0 ? qv::text::Estreito<int>(l.I(pNfe, "OPERACAOGOVERNAMENTAL"), "OPERACAOGOVERNAMENTAL") : 1;
  }
  ide.tpImp = static_cast<TpcnTipoImpressao>(ctx_.tipoDanfe);
  ide.indFinal = l.I(pNfe, "INDFINAL") == 1 ? cfConsumidorFinal : cfNao;

  // Issuer.
  auto& emitente = n.Emit;
  const std::string regime = Trim(ctx_.empresa("TIPOIMPOSTO"));
  emitente.CNPJCPF = SemMascara(ctx_.empresa("CNPJ"));
  emitente.IE = regime == "5" ? ctx_.empresa("IR") : ctx_.empresa("IE");
  emitente.xNome = ctx_.empresa("RAZAO");
  emitente.xFant = ctx_.empresa("FANTASIA");
  emitente.EnderEmit.fone = ctx_.empresa("TELEFONE");
  // The layout asks for the issuer's CEP: a company registered without one is refused by its name,
  // not written as 00000000.
  emitente.EnderEmit.CEP = Numero(ctx_.empresa("CEP"), true, "CEP do emitente");
  if (emitente.EnderEmit.CEP == 0)
    throw AppError("Erro no preenchimento do NF-e",
                   "A empresa não tem CEP: informe o \"CEP\" do endereço da empresa (Utilitários › Empresa).");
  emitente.EnderEmit.xLgr = ctx_.empresa("ENDERECO");
  emitente.EnderEmit.nro = ctx_.empresa("NUMERO");
  emitente.EnderEmit.xCpl = ctx_.empresa("COMPLEMENTO");
  emitente.EnderEmit.xBairro = ctx_.empresa("BAIRRO");
  emitente.EnderEmit.cMun = ide.cMunFG;
  emitente.EnderEmit.xMun = ctx_.empresa("CIDADE");
  emitente.EnderEmit.UF = ctx_.empresa("UF");
  emitente.EnderEmit.cPais = 1058;
  emitente.EnderEmit.xPais = "BRASIL";
  emitente.IM = ctx_.empresa("IM");
  // MEI belongs to the Simples Nacional and has a regime code of its own in the layout.
  if (regime == "3") emitente.CRT = crtSimplesNacional;
  else if (regime == "6") emitente.CRT = crtSimplesExcessoReceita;
  else if (regime == "4") emitente.CRT = crtMEI;
  else emitente.CRT = crtRegimeNormal;
  emitente.tpRegimeIBSCBS = RegimeSimplesDaNota(pNfe);

  // One authorised reader at most: the accountant, else the tax administration of Bahia there.
  const std::string cnpjContador = SemMascara(ctx_.contadorCNPJ);
  const std::string cpfContador = SemMascara(ctx_.contadorCPF);
  if (!cnpjContador.empty()) n.autXML.New().CNPJCPF = cnpjContador;
  else if (!cpfContador.empty()) n.autXML.New().CNPJCPF = cpfContador;
  else if (emitente.EnderEmit.UF == "BA") n.autXML.New().CNPJCPF = "13937073000156";

  // Recipient.
  auto& dest = n.Dest;
  const bool juridica = !l.S(pNfe, campos::kDestinatario.cnpj).empty();
  dest.CNPJCPF = SemMascara(juridica ? l.S(pNfe, campos::kDestinatario.cnpj) : l.S(pNfe, campos::kDestinatario.cpf));
  const std::string ie = Trim(l.S(pNfe, juridica ? campos::kDestinatario.ieJuridica : campos::kDestinatario.ieFisica));
  switch (calc::IndicadorIEDestinatario(juridica, ie, l.S(pNfe, "CFOP"), l.S(pNfe, campos::kDestinatario.uf),
                                         l.S(pNfe, campos::kContribuinteFisicoDestinatario) == "N")) {
    case 1:
      dest.IE = SemMascara(ie);
      dest.indIEDest = inContribuinte;
      break;
    case 9: dest.indIEDest = inNaoContribuinte; break;
    default: dest.indIEDest = inIsento; break;
  }
  if (juridica) dest.ISUF = l.S(pNfe, campos::kSuframaDestinatario);
  const std::string razaoSocial = l.S(pNfe, campos::kRazaoSocialDestinatario);
  dest.xNome = !razaoSocial.empty() ? razaoSocial : l.S(pNfe, campos::kDestinatario.nome);
  auto& ed = dest.EnderDest;
  ed.fone = qv::text::SoDigitos(l.S(pNfe, campos::kDestinatario.fone));
  // The layout's CEP is Brazil's: a foreign postal code ("10118") is no CEP and is not written.
  ed.CEP = CepDoEndereco(l.S(pNfe, campos::kDestinatario.cep), l.S(pNfe, campos::kDestinatario.uf), false);
  ed.xLgr = l.S(pNfe, campos::kDestinatario.endereco);
  ed.nro = l.S(pNfe, campos::kDestinatario.numero);
  ed.xCpl = l.S(pNfe, campos::kDestinatario.complemento);
  ed.xBairro = l.S(pNfe, campos::kDestinatario.bairro);
  ed.cMun = qv::text::Estreito<int>(l.I(pNfe, campos::kDestinatario.codCidade), campos::kDestinatario.codCidade);
  ed.xMun = l.S(pNfe, campos::kDestinatario.cidade);
  ed.UF = l.S(pNfe, campos::kDestinatario.uf);
  ed.cPais = qv::text::Estreito<int>(l.I(pNfe, campos::kDestinatario.codPais), campos::kDestinatario.codPais);
  ed.xPais = l.S(pNfe, campos::kDestinatario.pais);
}

void TPreencheNFe::PreencheItensNFe(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  const bool semFcp = InterestadualNaoContribuinte(pNfe);
  for (const auto& ip : pNfe.ListItem) {
    const TClasseBase& item = *ip;
    auto& det = n.Det.New();
    auto& p = det.Prod;
    const bool gorjeta = l.S(item, "GORJETA") == "S";
    const bool couvert = !gorjeta && l.S(item, "COUVERT") == "S";
    p.nItem = qv::text::Estreito<int>(l.I(item, "CONTROLEITEM"), "CONTROLEITEM");
    if (gorjeta || couvert) {
      p.cProd = gorjeta ? "999999" : "999998";
      p.cEAN = "SEM GTIN";
      p.xProd = gorjeta ? "GORJETA" : "COUVERT ARTÍSTICO";
      p.NCM = "00000000";
      p.CEST = "0000000";
    } else {
      p.cProd = l.S(item, "CODIGOEXTERNOPRODUTO");
      p.cEAN = l.S(item, "CODBARRASPRODUTO").empty() ? "SEM GTIN" : l.S(item, "CODBARRASPRODUTO");
      p.xProd = l.S(item, "NOMEPRODUTO");
      p.NCM = StrZero(l.S(item, "NCMPRODUTO"), 8);
      // No ex-TIPI: the tag is left out (a "000" would claim an exception the product has not).
      if (!Trim(l.S(item, "EXNCMPRODUTO")).empty()) p.EXTIPI = StrZero(l.S(item, "EXNCMPRODUTO"), 3);
      p.CEST = l.S(item, "CESTPRODUTO");
      if (!l.S(item, "CODBENEFFISCAL").empty()) p.cBenef = l.S(item, "CODBENEFFISCAL");
    }
    p.CFOP = qv::text::SoDigitos(l.S(item, "CFOP"));
    p.uCom = l.S(item, "UNIDADE");
    p.qCom = l.C(item, "QUANTIDADE");
    p.vUnCom = l.C(item, "VALORUNITARIO").ToDouble();
    // Quantity times unit value, exact, rounded once to cents.
    const Currency q = l.C(item, "QUANTIDADE"), vu = l.C(item, "VALORUNITARIO");
    p.vProd = Currency::ArredondaAbnt(static_cast<qv::data::Int128>(q.Raw()) * vu.Raw(),
                                      static_cast<qv::data::Int128>(Currency::kEscala) * Currency::kEscala);
    p.cEANTrib = p.cEAN;
    const Currency qTrib = l.C(item, "QUANTIDADETRIBUTADA");
    if (qTrib > 0) {
      p.uTrib = l.S(item, "UNIDADETRIBUTADA");
      p.qTrib = qTrib;
      p.vUnTrib = p.vProd.ToDouble() / qTrib.ToDouble();
    } else {
      p.uTrib = p.uCom;
      p.qTrib = p.qCom;
      p.vUnTrib = p.vUnCom;
    }
    p.vOutro = l.C(item, "VALOROUTRASDESPESAS");
    p.vFrete = l.C(item, "VALORFRETE");
    p.vSeg = l.C(item, "VALORSEGURO");
    p.vDesc = l.C(item, "VALORDESCONTO");
    const Variant indTot = l.V(item, "INDICADORTOTAL");
    if (!indTot.IsEmptyOrNull()) {
      const auto t = l.I(item, "INDICADORTOTAL");
      if (t == 0) p.IndTot = itNaoSomaTotalNFe;
      else if (t == 1) p.IndTot = itSomaTotalNFe;
    }
    if (!l.S(item, "PEDIDOCOMPRA").empty()) {
      p.xPed = l.S(item, "PEDIDOCOMPRA");
      p.nItemPed = l.S(item, "PEDIDOCOMPRAITEM");
    }

    std::string inf;
    if (l.I(item, "GRADE") > 0) inf += "Grade " + l.S(item, "GRADEDESCRICAO");
    inf += l.S(item, "INFADICIONAIS");
    auto perc = [](Currency c) { return c.Formata(2); };
    if (!semFcp && l.C(item, "VALORBCFCP") > 0)
      inf += " vBCFCP: " + TextoReais(l.C(item, "VALORBCFCP")) + " pFCP: " + perc(l.C(item, "PERCENTFCP")) +
             " vFCP: " + TextoReais(l.C(item, "VALORICMSFCP"));
    if (!semFcp && l.C(item, "VALORBCFCPST") > 0)
      inf += " vBCFCPST: " + TextoReais(l.C(item, "VALORBCFCPST")) + " pFCPST: " + perc(l.C(item, "PERCENTFCPST")) +
             " vFCPST: " + TextoReais(l.C(item, "VALORICMSFCPST"));
    det.infAdProd = inf;

    const auto codigo = l.I(item, "CODIGO");
    auto data = [&](const TClasseBase& o, std::string_view c) -> dfe::TDateTime {
      const Variant v = l.V(o, c);
      return v.IsEmptyOrNull() ? 0 : ParaEngine(v.AsDateTime());
    };
    for (const auto& di : pNfe.ListaDadosImportacao) {
      if (l.I(*di, "CODNFEITEM") != codigo || codigo == 0) continue;
      auto& d = p.DI.New();
      d.nDi = l.S(*di, "NUMERODOCUMENTO");
      d.dDi = data(*di, "DATADOCUMENTO");
      d.xLocDesemb = l.S(*di, "LOCALDESEMBARACO");
      d.UFDesemb = l.S(*di, "UFDESEMBARACO");
      d.dDesemb = data(*di, "DATADESEMBARACO");
      d.tpViaTransp = Converte(StrToTipoViaTransp, l.S(*di, "TIPOTRANSPORTE"), "a via de transporte", p.nItem);
      d.vAFRMM = l.C(*di, "VALORAFRMM");
      d.tpIntermedio = Converte(StrToTipoIntermedio, l.S(*di, "TIPOINTERMEDIO"), "a intermediação", p.nItem);
      d.CNPJ = SemMascara(l.S(*di, "CNPJADQUIRENTE"));
      d.UFTerceiro = l.S(*di, "UFTERCEIRO");
      d.cExportador = l.S(*di, "CODIGOEXPORTADOR");
      for (const auto& a : pNfe.ListaDadosImportacaoAdicao) {
        if (l.I(*a, "CODNFEITEMIMPORTACAO") != l.I(*di, "CODIGO")) continue;
        auto& ad = d.adi.New();
        ad.nAdicao = qv::text::Estreito<int>(l.I(*a, "NUMEROADICAO"), "NUMEROADICAO");
        ad.nSeqAdi = qv::text::Estreito<int>(l.I(*a, "SEQUENCIA"), "SEQUENCIA");
        ad.cFabricante = l.S(*a, "CODIGOFABRICANTE");
        ad.vDescDI = l.C(*a, "VALORDESCONTO");
        ad.nDraw = l.S(*a, "NUMEROATODRAWNBACK");
      }
    }
    for (const auto& ex : pNfe.ListaDadosExportacao) {
      if (l.I(*ex, "CODNFEITEM") != codigo || codigo == 0) continue;
      auto& e = p.detExport.New();
      e.nDraw = l.S(*ex, "DRAWBACK");
      e.nRE = l.S(*ex, "NUMEROREGISTRO");
      e.chNFe = l.S(*ex, "CHAVENFERECEBIDA");
      e.qExport = l.C(*ex, "QUANTIDADEEXPORTACAO");
    }
    for (const auto& r : pNfe.ListaDadosRastreabilidade) {
      if (l.I(*r, "CODNFEITEM") != codigo || codigo == 0) continue;
      auto& ra = p.rastro.New();
      ra.nLote = l.S(*r, "NUMERO");
      ra.qLote = l.C(*r, "QUANTIDADE");
      ra.dFab = data(*r, "DATAFABRICACAO");
      ra.dVal = data(*r, "DATAVALIDADE");
      ra.cAgreg = l.S(*r, "CODIGOAGREGACAO");
    }
    for (const auto& vp : pNfe.ListaDadosVeiculosNovos) {
      if (l.I(*vp, "CODNFEITEM") != codigo || codigo == 0) continue;
      auto& v = p.veicProd;
      v.tpOP = Converte(StrToTipoOperacao, std::to_string(l.I(*vp, "TIPOOPERACAO")), "o tipo de operação do veículo",
                        p.nItem);
      v.chassi = l.S(*vp, "CHASSI");
      v.cCor = l.S(*vp, "CODCORMONTADORA");
      v.xCor = l.S(*vp, "COR");
      v.pot = l.S(*vp, "POTENCIAMOTOR");
      v.Cilin = l.S(*vp, "CILINDRADAS");
      v.pesoL = l.C(*vp, "PESOLIQUIDO").ToString();
      v.pesoB = l.C(*vp, "PESOBRUTO").ToString();
      v.nSerie = l.S(*vp, "NUMEROSERIE");
      v.tpComb = std::to_string(l.I(*vp, "TIPOCOMBUSTIVEL"));
      v.nMotor = l.S(*vp, "NUMEROMOTOR");
      v.CMT = l.C(*vp, "CAPMXMTRACAO").ToString();
      v.dist = l.S(*vp, "DISTANCIAEIXOS");
      v.anoMod = qv::text::Estreito<int>(l.I(*vp, "ANOMODELOFABRICACAO"), "ANOMODELOFABRICACAO");
      v.anoFab = qv::text::Estreito<int>(l.I(*vp, "ANOFABRICACAO"), "ANOFABRICACAO");
      v.tpPint = l.S(*vp, "TIPOPINTURA");
      v.tpVeic = qv::text::Estreito<int>(l.I(*vp, "TIPOVEICULO"), "TIPOVEICULO");
      v.espVeic = qv::text::Estreito<int>(l.I(*vp, "ESPECIEVEICULO"), "ESPECIEVEICULO");
      v.VIN = l.S(*vp, "CONDICAOVIN");
      v.condVeic = Converte(StrToCondicaoVeiculo, std::to_string(l.I(*vp, "CONDICAOVEICULO")),
                            "a condição do veículo", p.nItem);
      v.cMod = l.S(*vp, "CODMARCAMODELO");
      v.cCorDENATRAN = std::to_string(l.I(*vp, "CODCORDETRAN"));
      v.lota = qv::text::Estreito<int>(l.I(*vp, "LOTACAOMXM"), "LOTACAOMXM");
      v.tpRest = qv::text::Estreito<int>(l.I(*vp, "TIPORESTRICAO"), "TIPORESTRICAO");
    }
    if (!l.S(item, "CODANVISA").empty()) {
      auto& m = p.med.New();
      m.cProdANVISA = l.S(item, "CODANVISA");
      m.vPMC = l.C(item, "PRECOMAXIMO");
    }
    if (!l.S(item, "CODIGOANP").empty()) {
      auto& c = p.comb;
      c.cProdANP = qv::text::Estreito<int>(l.I(item, "CODIGOANP"), "CODIGOANP");
      c.descANP = l.S(item, "DESCRICAOANP");
      c.pGLP = l.C(item, "PERCENTGLP");
      c.pGNn = l.C(item, "PERCENTGNN");
      c.pGNi = l.C(item, "PERCENTGNI");
      c.vPart = l.C(item, "VALORGLPPARTIDA");
      c.qTemp = l.C(item, "QUANTIDADE");
      c.UFcons = ctx_.empresa("UF");
      const std::string cst = l.S(item, "CST"), csosn = l.S(item, "CSOSN");
      if (cst == "61" || csosn == "500" || csosn == "900") {
        auto& o = c.origComb.New();
        o.cUFOrig = UFtoCUF(l.S(item, "UFORIGEM"));
        o.pOrig = l.C(item, "PERCENTORIGEM");
      }
      if (l.C(item, "PERCENTBIO") > 0) c.pBio = l.C(item, "PERCENTBIO");
    }
    PreencheImpostos(pNfe, item, n.Det.Count() - 1);
    PreencheIbsCbs(pNfe, item, n.Det.Count() - 1);
    PreencheSimplesIbsCbs(pNfe, item, n.Det.Count() - 1);
  }
}

void TPreencheNFe::PreencheImpostos(const TNFe& pNfe, const TClasseBase& item, int nDet) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  auto& det = n.Det[nDet];
  auto& imp = det.Imposto;
  const int nItem = det.Prod.nItem;
  const std::string regime = Trim(ctx_.empresa("TIPOIMPOSTO"));
  const bool simples = regime == "3" || regime == "4";
  imp.vTotTrib = l.C(item, "VALORIMPOSTOITEM");

  auto pisCofins = [&] {
    if (!l.S(item, "CSTPIS").empty()) {
      imp.PIS.CST = Converte(StrToCSTPIS, l.S(item, "CSTPIS"), "o CST do PIS", nItem);
      imp.PIS.vBC = l.C(item, "VALORBCPIS");
      imp.PIS.pPIS = l.C(item, "ALIQUOTAPIS");
      imp.PIS.vPIS = l.C(item, "VALORPIS");
      imp.PIS.qBCProd = l.C(item, "QUANTBCPRODPIS");
      imp.PIS.vAliqProd = l.C(item, "VALORALIQPRODPIS");
    }
    if (!l.S(item, "CSTCOFINS").empty()) {
      imp.COFINS.CST = Converte(StrToCSTCOFINS, l.S(item, "CSTCOFINS"), "o CST da COFINS", nItem);
      imp.COFINS.vBC = l.C(item, "VALORBCCOFINS");
      imp.COFINS.pCOFINS = l.C(item, "ALIQUOTACOFINS");
      imp.COFINS.vCOFINS = l.C(item, "VALORCOFINS");
      imp.COFINS.qBCProd = l.C(item, "QUANTBCPRODCOFINS");
      imp.COFINS.vAliqProd = l.C(item, "VALORALIQPRODCOFINS");
    }
  };

  if (l.I(item, "TIPO") == 9) {
    auto& iss = imp.ISSQN;
    const int munEmpresa = Numero(ctx_.empresa("CODMUNICIPIO"), true, "município do emitente");
    iss.cMunFG = l.I(item, "CODMUNGER") != 0 ? qv::text::Estreito<int>(l.I(item, "CODMUNGER"), "CODMUNGER") : munEmpresa;
    iss.vAliq = l.C(item, "ALIQUOTAISS");
    iss.vBC = l.C(item, "VALORBCISS");
    iss.vISSQN = l.C(item, "VALORISS");
    iss.cMun = l.I(item, "CODMUNINC") != 0 ? qv::text::Estreito<int>(l.I(item, "CODMUNINC"), "CODMUNINC") : munEmpresa;
    // The service list item as the layout writes it: "nn.nn".
    const std::string ls = StrZero(l.S(item, "CODSERVICOFEDERAL"), 5);
    iss.cListServ = ls.find('.') == std::string::npos ? ls.substr(1, 2) + "." + ls.substr(3, 2) : ls;
    iss.vDeducao = l.C(item, "VALORDEDUCAOISS");
    iss.vOutro = l.C(item, "VALOROUTROSISS");
    iss.vDescIncond = l.C(item, "VALORDESCINCISS");
    iss.vDescCond = l.C(item, "VALORDESCCONDISS");
    iss.vISSRet = l.C(item, "VALORISSRET");
    pisCofins();
    return;
  }

  auto& ic = imp.ICMS;
  const bool combustivel = !l.S(item, "CODIGOANP").empty();
  if (simples && combustivel) {
    ic.CST = cst61;
  } else if (simples) {
    ic.CSOSN = Converte(StrToCSOSNIcms, l.S(item, "CSOSN"), "o CSOSN", nItem);
  } else if (l.S(item, "CST") == "60" && l.C(item, "VALORBCICMSSTRETIDODEST") > 0) {
    ic.CST = cstRep60;
  } else {
    ic.CST = Converte(StrToCSTICMS, l.S(item, "CST"), "o CST do ICMS", nItem);
  }
  ic.orig = Converte(StrToOrig, std::to_string(l.I(item, "ORIGEMCST")), "a origem", nItem);
  ic.modBC = dbiValorOperacao;
  ic.vBC = l.C(item, "VALORBCICMS");
  ic.pICMS = l.C(item, "ALIQUOTAICMS");
  ic.vICMS = l.C(item, "VALORICMS");
  // The record keeps the share of the base that stays; the layout's pRedBC is the reduction.
  auto reducao = [&](std::string_view mantida, std::string_view zerada) {
    if (l.S(item, zerada) == "S") return Currency::FromInt(100);
    const Currency m = l.C(item, mantida);
    return m > 0 ? Currency::FromInt(100) - m : Currency();
  };
  ic.pRedBC = reducao("PERCENTUALREDBC", "PERREDUCAOZERADA");
  const std::string modBCST = l.S(item, "MODBCST");
  if (!modBCST.empty()) ic.modBCST = Converte(StrTomodBCST, modBCST, "a modalidade da base do ICMS ST", nItem);
  ic.pMVAST = l.C(item, "MVAAJUSTADO");
  ic.pRedBCST = reducao("PERCENTUALREDBCST", "PERREDUCAOSTZERADA");
  ic.vBCST = l.C(item, "VALORBCICMSST");
  ic.pICMSST = l.C(item, "ALIQUOTAICMSST");
  ic.vICMSST = l.C(item, "VALORICMSST");
  ic.vBCSTRet = l.C(item, "VALORBCSTRETIDO");
  ic.pST = l.C(item, "PERCENTSTRETIDO");
  ic.vICMSSubstituto = l.C(item, "VALORICMSPROPRIOSUBSTITUTO");
  ic.vICMSSTRet = l.C(item, "VALORICMSSTRETIDO");
  ic.vBCSTDest = l.C(item, "VALORBCICMSSTRETIDODEST");
  ic.vICMSSTDest = l.C(item, "VALORICMSSTRETIDODEST");
  ic.vICMSDeson = l.C(item, "VALORICMSDESONERACAO");
  if (l.I(item, "MOTIVOICMSDESONERACAO") != 0)
    ic.motDesICMS = Converte(StrTomotDesICMS, std::to_string(l.I(item, "MOTIVOICMSDESONERACAO")),
                             "o motivo da desoneração", nItem);
  ic.vICMSOp = l.C(item, "VALORICMSOP");
  ic.pDif = l.C(item, "PERCENTDIFERIMENTO");
  ic.vICMSDif = l.C(item, "VALORICMSDIFERIDO");
  ic.pCredSN = l.C(item, "ALIQUOTACREDITOSIMPLES");
  ic.vCredICMSSN = l.C(item, "VALORCREDITOICMSSIMPLES");
  ic.pRedBCEfet = l.C(item, "PERCENTREDBCEFETIVA");
  ic.vBCEfet = l.C(item, "VALORBCEFETIVA");
  ic.pICMSEfet = l.C(item, "ALIQUOTAICMSEFETIVA");
  ic.vICMSEfet = l.C(item, "VALORICMSEFETIVO");
  if (l.S(item, "CST") == "61" || (simples && combustivel)) {
    ic.qBCMonoRet = l.C(item, "BCMONORET");
    ic.adRemICMSRet = l.C(item, "ALIQUOTAADREM");
    ic.vICMSMonoRet = l.C(item, "VALORICMSMONORET");
  }

  // The destination's share of an interstate sale to a non-contributor is due to every state.
  if (InterestadualNaoContribuinte(pNfe)) {
    if (n.Dest.indIEDest == inNaoContribuinte) {
      auto& u = imp.ICMSUFDest;
      u.vBCUFDest = l.C(item, "VALORBCUFDESTINO");
      u.vBCFCPUFDest = l.C(item, "VALORBCFCPUFDESTINO");
      u.pFCPUFDest = l.C(item, "PERCENTFCPUFDESTINO");
      u.pICMSUFDest = l.C(item, "PERCENTICMSUFDESTINO");
      u.pICMSInter = l.C(item, "PERCENTICMSINTER");
      u.pICMSInterPart = l.C(item, "PERCENTICMSINTERPART");
      u.vFCPUFDest = l.C(item, "VALORFCPUFDESTINO");
      u.vICMSUFDest = l.C(item, "VALORICMSUFDEST");
      u.vICMSUFRemet = l.C(item, "VALORICMSUFREMET");
    }
  } else {
    ic.vBCFCP = l.C(item, "VALORBCFCP");
    ic.pFCP = l.C(item, "PERCENTFCP");
    ic.vFCP = l.C(item, "VALORICMSFCP");
    ic.vBCFCPST = l.C(item, "VALORBCFCPST");
    ic.pFCPST = l.C(item, "PERCENTFCPST");
    ic.vFCPST = l.C(item, "VALORICMSFCPST");
  }

  if (!l.S(item, "CSTIPI").empty()) {
    if (l.I(pNfe, "FINALIDADENOTA") == 4 && Trim(ctx_.empresa("TIPOEMPRESA")) == "0") {
      det.pDevol = Currency::FromInt(100);
      det.vIPIDevol = l.C(item, "VALORIPI");
    } else {
      auto& ipi = imp.IPI;
      ipi.CST = Converte(StrToCSTIPI, l.S(item, "CSTIPI"), "o CST do IPI", nItem);
      ipi.cEnq = "999";
      ipi.clEnq = "999";
      if (l.S(item, "IPIPERCENTUAL") == "S") {
        ipi.vBC = det.Prod.vProd - det.Prod.vDesc;
        ipi.pIPI = l.C(item, "IPI");
      } else {
        ipi.qUnid = det.Prod.qTrib;
        ipi.vUnid = det.Prod.qTrib != 0 ? l.C(item, "VALORIPI") / det.Prod.qTrib : l.C(item, "VALORIPI");
      }
      ipi.vIPI = l.C(item, "VALORIPI");
    }
  }
  if (l.C(item, "VALORIMPOSTOIMPORTACAO") > 0) {
    imp.II.vBc = l.C(item, "VALORBCIMPOSTOIMPORTACAO");
    imp.II.vDespAdu = l.C(item, "VALORDESPESAADUANEIRA");
    imp.II.vII = l.C(item, "VALORIMPOSTOIMPORTACAO");
    imp.II.vIOF = l.C(item, "VALORIMPOSTOOPEFINAN");
  }
  pisCofins();
}

void TPreencheNFe::PreencheTotais(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  auto& t = n.Total.ICMSTot;
  // The goods totals are always written (the authority compares them with the goods items); the
  // services' totals come besides when there are services.
  if (l.C(pNfe, "TOTALSERVICOS") > 0) {
    auto& s = n.Total.ISSQNtot;
    s.vServ = l.C(pNfe, "TOTALSERVICOS");
    s.vBC = l.C(pNfe, "TOTALBCISS");
    s.vISS = l.C(pNfe, "TOTALISS");
    s.vPIS = l.C(pNfe, "TOTALPISISS");
    s.vCOFINS = l.C(pNfe, "TOTALCOFINSISS");
    s.dCompet = ParaEngine(ctx_.agora());
    s.vDeducao = l.C(pNfe, "TOTALDEDUCOESISS");
    s.vOutro = l.C(pNfe, "TOTALOUTROSISS");
    s.vDescIncond = l.C(pNfe, "TOTALDESCINCISS");
    s.vDescCond = l.C(pNfe, "TOTALDESCCONDISS");
    s.vISSRet = l.C(pNfe, "TOTALISSRET");
  }
  t.vBC = l.C(pNfe, "TOTALBCICMS");
  t.vICMS = l.C(pNfe, "TOTALICMS");
  t.vBCST = l.C(pNfe, "TOTALBCICMSST");
  t.vST = l.C(pNfe, "TOTALICMSST");
  t.vII = l.C(pNfe, "TOTALIMPOSTOIMPORTACAO") > 0 ? l.C(pNfe, "TOTALIMPOSTOIMPORTACAO") : Currency();
  t.vOutro = l.C(pNfe, "TOTALOUTRASDESPESAS");
  t.vICMSDeson = l.C(pNfe, "TOTALICMSDESONERACAO");
  if (l.I(pNfe, "FINALIDADENOTA") == 4 && Trim(ctx_.empresa("TIPOEMPRESA")) == "0")
    t.vIPIDevol = l.C(pNfe, "TOTALIPI");
  else
    t.vIPI = l.C(pNfe, "TOTALIPI");
  if (!InterestadualNaoContribuinte(pNfe)) {
    t.vFCP = l.C(pNfe, "TOTALFCP");
    t.vFCPST = l.C(pNfe, "TOTALFCPST");
    t.vFCPSTRet = l.C(pNfe, "TOTALFCPSTRET");
  } else if (n.Dest.indIEDest == inNaoContribuinte) {
    t.vFCPUFDest = l.C(pNfe, "TOTALFCPUFDEST");
    t.vICMSUFDest = l.C(pNfe, "TOTALICMSUFDEST");
    t.vICMSUFRemet = l.C(pNfe, "TOTALICMSUFREMET");
  }
  t.vPIS = l.C(pNfe, "TOTALPIS");
  t.vCOFINS = l.C(pNfe, "TOTALCOFINS");
  t.vTotTrib = l.C(pNfe, "TOTALIMPOSTONOTA");
  t.vProd = l.C(pNfe, "TOTALPRODUTOS");
  t.vNF = l.C(pNfe, "TOTALNOTA");
  t.vFrete = l.C(pNfe, "TOTALFRETE");
  t.vSeg = l.C(pNfe, "TOTALSEGURO");
  t.vDesc = l.C(pNfe, "TOTALDESCONTO");
  t.qBCMonoRet = l.C(pNfe, "TOTALBCMONORET");
  t.vICMSMonoRet = l.C(pNfe, "TOTALICMSMONORET");
  auto& r = n.Total.retTrib;
  r.vRetPIS = l.C(pNfe, "TOTALRETPIS");
  r.vRetCOFINS = l.C(pNfe, "TOTALRETCOFINS");
  r.vRetCSLL = l.C(pNfe, "TOTALRETCSLL");
  r.vBCIRRF = l.C(pNfe, "TOTALBCIRRF");
  r.vIRRF = l.C(pNfe, "TOTALRETIRRF");
  r.vBCRetPrev = l.C(pNfe, "TOTALBCPREVSOC");
  r.vRetPrev = l.C(pNfe, "TOTALRETPREVSOC");
  PreencheTotaisIbsCbs(pNfe);
  PreencheTotaisSimples(pNfe);
}

void TPreencheNFe::PreencheTransporte(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  auto& tr = n.Transp;
  tr.modFrete = Converte(StrToModalidadeFrete, std::to_string(l.I(pNfe, "MODALIDADEFRETE")), "a modalidade do frete", 0);
  if (l.I(pNfe, campos::kTransportador.codigo) != 0) {
    auto& t = tr.Transporta;
    if (!l.S(pNfe, campos::kTransportador.cnpj).empty()) {
      t.CNPJCPF = SemMascara(l.S(pNfe, campos::kTransportador.cnpj));
      t.IE = l.S(pNfe, campos::kTransportador.ieJuridica);
    } else {
      t.CNPJCPF = SemMascara(l.S(pNfe, campos::kTransportador.cpf));
      t.IE = l.S(pNfe, campos::kTransportador.ieFisica);
    }
    t.xNome = l.S(pNfe, campos::kTransportador.nome);
    t.xEnder = l.S(pNfe, campos::kTransportador.endereco);
    t.xMun = l.S(pNfe, campos::kTransportador.cidade);
    t.UF = l.S(pNfe, campos::kTransportador.uf);
  }
  auto& v = tr.Vol.New();
  v.qVol = qv::text::Estreito<int>(l.I(pNfe, "QUANTIDADEVOLUMESNF"), "QUANTIDADEVOLUMESNF");
  v.esp = l.S(pNfe, "ESPECIEVOLUMENF");
  v.marca = l.S(pNfe, "MARCAVOLUMENF");
  v.nVol = l.S(pNfe, "NUMERACAOVOLUMENF");
  v.pesoL = l.C(pNfe, "PESOLIQUIDONF");
  v.pesoB = l.C(pNfe, "PESOBRUTOONF");
  tr.veicTransp.placa = SemMascara(l.S(pNfe, "PLACAVEICULONF"));
  tr.veicTransp.UF = l.S(pNfe, "UFPLACAVEICULONF");
  tr.veicTransp.RNTC = l.S(pNfe, "ANTTTRANSPORTADOR");
}

namespace preenche_detail {

void PreencheLocal(const Leitor& l, const TClasseBase& r, ::nfe::TLocal& d, const campos::ParteNFe& s) {
  const std::string cnpj = l.S(r, s.cnpj);
  d.CNPJCPF = SemMascara(!cnpj.empty() ? cnpj : l.S(r, s.cpf));
  d.IE = l.S(r, !cnpj.empty() ? s.ieJuridica : s.ieFisica);
  d.xNome = l.S(r, s.nome);
  d.xLgr = l.S(r, s.endereco);
  d.nro = l.S(r, s.numero);
  d.xCpl = l.S(r, s.complemento);
  d.xBairro = l.S(r, s.bairro);
  d.cMun = qv::text::Estreito<int>(l.I(r, s.codCidade), "CODCIDADE");
  d.xMun = l.S(r, s.cidade);
  d.UF = l.S(r, s.uf);
  d.CEP = CepDoEndereco(l.S(r, s.cep), l.S(r, s.uf), true);
  d.cPais = qv::text::Estreito<int>(l.I(r, s.codPais), "CODPAIS");
  d.xPais = l.S(r, s.pais);
  d.fone = qv::text::SoDigitos(l.S(r, s.fone));
  d.Email = l.S(r, s.email);
}

}  // namespace preenche_detail

void TPreencheNFe::PreencheEntrega(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  if (l.I(pNfe, campos::kEntrega.codigo) > 0) PreencheLocal(l, pNfe, Nota().Entrega, campos::kEntrega);
}

void TPreencheNFe::PreencheRetirada(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  if (l.I(pNfe, campos::kRetirada.codigo) > 0) PreencheLocal(l, pNfe, Nota().Retirada, campos::kRetirada);
}

void TPreencheNFe::PreencheCobranca(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  if (!l.S(pNfe, "NUMEROFATURA").empty()) {
    n.Cobr.Fat.nFat = l.S(pNfe, "NUMEROFATURA");
    n.Cobr.Fat.vOrig = l.C(pNfe, "VALORORIGINALFATURA");
    n.Cobr.Fat.vDesc = l.C(pNfe, "VALORDESCONTOFATURA");
    n.Cobr.Fat.vLiq = l.C(pNfe, "VALORLIQUIDOFATURA");
  }
  // Duplicates are written with or without an invoice number: the receivables are made from them.
  for (const auto& d : pNfe.DuplicatasNFe) {
    auto& dup = n.Cobr.Dup.New();
    dup.nDup = l.S(*d, "NUMERODUPLICATA");
    const Variant venc = l.V(*d, "DATAVENCIMENTO");
    dup.dVenc = venc.IsEmptyOrNull() ? 0 : ParaEngine(venc.AsDateTime());
    dup.vDup = l.C(*d, "VALORDUPLICATA");
  }
}

void TPreencheNFe::PreenchePagamentos(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  // A return moves no money: the authority refuses any other means than "Sem Pagamento" (rule 871),
  // whatever lines the record kept.
  if (l.I(pNfe, "FINALIDADENOTA") == 4) {
    n.pag.New().tPag = fpSemPagamento;
    n.pag.vTroco = Currency();
    return;
  }
  Currency soma;
  for (const auto& pg : pNfe.ListFormaPagamentoNFe) {
    auto& d = n.pag.New();
    const auto codigo = l.I(*pg, "TIPOPAGAMENTO");
    std::string texto = std::to_string(codigo);
    if (texto.size() == 1) texto.insert(0, "0");
    d.tPag = Converte(StrToFormaPagamento, texto, "a forma de pagamento", 0);
    d.vPag = l.C(*pg, "VALOR");
    soma += d.vPag;
    if ((codigo == 3 || codigo == 4) && l.I(*pg, "CODADMINISTRADORA") > 0) {
      switch (l.I(*pg, "TIPOINTEGRACAO")) {
        case 0: case 2: d.tpIntegra = tiPagNaoIntegrado; break;
        case 1: d.tpIntegra = tiPagIntegrado; break;
        default: break;
      }
      const std::string bandeira = l.S(*pg, "BANDEIRA");
      if (!bandeira.empty()) d.tBand = Converte(StrToBandeiraCartao, bandeira, "a bandeira do cartão", 0);
      d.cAut = l.S(*pg, "CODAUTORIZACAO");
      d.CNPJ = SemMascara(l.S(*pg, "CNPJADMINISTRADORA"));
    }
    if ((codigo == 15 || codigo == 17) && !l.S(*pg, "CODAUTORIZACAO").empty()) {
      d.tpIntegra = tiPagIntegrado;
      d.cAut = l.S(*pg, "CODAUTORIZACAO");
    }
    if (codigo == 99) d.xPag = l.S(*pg, "DESCRICAOOUTROS");
  }
  // What was paid beyond the note is change.
  const Currency troco = soma - l.C(pNfe, "TOTALNOTA");
  n.pag.vTroco = troco > 0 ? troco : Currency();
}

void TPreencheNFe::PreencheInformacoesAdicionais(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  n.InfAdic.infCpl = l.S(pNfe, "INFORMACAOCOMPLEMENTAR");
  std::string fisco = l.S(pNfe, "INFORMACAOFISCO");
  if (l.C(pNfe, "TOTALFCP") > 0) fisco += " Total FCP: " + TextoReais(l.C(pNfe, "TOTALFCP"));
  if (l.C(pNfe, "TOTALFCPST") > 0) fisco += " Total FCP ST: " + TextoReais(l.C(pNfe, "TOTALFCPST"));
  n.InfAdic.infAdFisco = Trim(fisco);
}

void TPreencheNFe::PreencheReferenciadas(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  const auto finalidade = l.I(pNfe, "FINALIDADENOTA");
  const auto cfop = l.I(pNfe, "CODCFOP");
  // A credit or debit note references the note it credits or debits (B25-100), but the ZFM's presumed
  // credit (tpNFCredito 02), which references none (B25-70, rule 1027).
  const bool creditoDebito = (finalidade == 5 && l.I(pNfe, "TIPONOTACREDITO") != 2) || finalidade == 6;
  if (!(finalidade >= 2 && finalidade <= 4) && !creditoDebito &&
      !(finalidade == 1 && (cfop == 372 || cfop == 501 || cfop == 521)))
    return;
  eng::TNFe& n = Nota();
  for (const auto& r : pNfe.ListNFeReferenciada) n.Ide.NFref.New().refNFe = l.S(*r, "CHAVENFEREFERENCIADA");
}

void TPreencheNFe::PreencheExportacao(TNFe& pNfe) {
  const Leitor l{ctx_.complementos};
  eng::TNFe& n = Nota();
  n.exporta.UFSaidaPais = l.S(pNfe, "UFEMBARQUE");
  n.exporta.xLocExporta = l.S(pNfe, "MUNICIPIOEMBARQUE");
}

void TPreencheNFe::PreencheResponsavelTecnico(TNFe&) {
  auto& r = Nota().infRespTec;
  r.CNPJ = SemMascara(ctx_.respTec.CNPJ);
  r.xContato = ctx_.respTec.xContato;
  r.email = ctx_.respTec.email;
  r.fone = qv::text::SoDigitos(ctx_.respTec.fone);
}

}  // namespace qv::nfe
