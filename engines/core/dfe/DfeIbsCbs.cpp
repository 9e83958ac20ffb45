#include "engines/core/dfe/DfeIbsCbs.h"

#include "engines/core/DFeVariant.h"
#include "engines/core/Gerador.h"
#include "engines/core/dfe/DfeReaderFrame.h"
#include "engines/core/dfe/DfeWriterFrame.h"

namespace dfe::ibscbs {

using dfeConversao::tcDe2;
using dfeConversao::tcDe4;
using dfeConversao::tcStr;

namespace {

// The group's rows as the schema lists them; the IDs are those of the NF-e's layout, which the other
// documents' notes repeat for the shared group.
struct Campos {
  DfeCampo CST, cClassTrib, indDoacao, vBC, pIBSUF, pIBSMun, pCBS, pDif, vDif, vDevTrib, pRedAliq, pAliqEfet, vIBSUF,
      vIBSMun, vIBS, vCBS, CSTReg, cClassTribReg, pAliqEfetRegIBSUF, vTribRegIBSUF, pAliqEfetRegIBSMun, vTribRegIBSMun,
      pAliqEfetRegCBS, vTribRegCBS, pAliqIBSUF, vTribIBSUF, pAliqIBSMun, vTribIBSMun, pAliqCBS, vTribCBS, vIBSEstCred,
      vCBSEstCred;
};
constexpr Campos kCampos{
    .CST = {"UB13", "CST", tcStr, 3, 3, 1, "CST do IBS e da CBS"},
    .cClassTrib = {"UB14", "cClassTrib", tcStr, 6, 6, 1, "Classificação Tributária do IBS e da CBS"},
    .indDoacao = {"UB14a", "indDoacao", tcStr, 1, 1, 1, "Indicador de doação"},
    .vBC = {"UB16", "vBC", tcDe2, 1, 15, 1, "Base de cálculo do IBS e da CBS"},
    .pIBSUF = {"UB18", "pIBSUF", tcDe4, 1, 8, 1, "Alíquota do IBS da UF"},
    .pIBSMun = {"UB37", "pIBSMun", tcDe4, 1, 8, 1, "Alíquota do IBS do Município"},
    .pCBS = {"UB56", "pCBS", tcDe4, 1, 8, 1, "Alíquota da CBS"},
    .pDif = {"UB22", "pDif", tcDe4, 1, 8, 1, "Percentual do diferimento"},
    .vDif = {"UB23", "vDif", tcDe2, 1, 15, 1, "Valor do diferimento"},
    .vDevTrib = {"UB25", "vDevTrib", tcDe2, 1, 15, 1, "Valor do tributo devolvido"},
    .pRedAliq = {"UB27", "pRedAliq", tcDe4, 1, 8, 1, "Percentual da redução de alíquota"},
    .pAliqEfet = {"UB28", "pAliqEfet", tcDe4, 1, 8, 1, "Alíquota efetiva"},
    .vIBSUF = {"UB35", "vIBSUF", tcDe2, 1, 15, 1, "Valor do IBS da UF"},
    .vIBSMun = {"UB54", "vIBSMun", tcDe2, 1, 15, 1, "Valor do IBS do Município"},
    .vIBS = {"UB54a", "vIBS", tcDe2, 1, 15, 1, "Valor do IBS"},
    .vCBS = {"UB67", "vCBS", tcDe2, 1, 15, 1, "Valor da CBS"},
    .CSTReg = {"UB69", "CSTReg", tcStr, 3, 3, 1, "CST da tributação regular"},
    .cClassTribReg = {"UB70", "cClassTribReg", tcStr, 6, 6, 1, "Classificação da tributação regular"},
    .pAliqEfetRegIBSUF = {"UB71", "pAliqEfetRegIBSUF", tcDe4, 1, 8, 1, "Alíquota regular do IBS da UF"},
    .vTribRegIBSUF = {"UB72", "vTribRegIBSUF", tcDe2, 1, 15, 1, "Valor regular do IBS da UF"},
    .pAliqEfetRegIBSMun = {"UB72a", "pAliqEfetRegIBSMun", tcDe4, 1, 8, 1, "Alíquota regular do IBS do Município"},
    .vTribRegIBSMun = {"UB72b", "vTribRegIBSMun", tcDe2, 1, 15, 1, "Valor regular do IBS do Município"},
    .pAliqEfetRegCBS = {"UB72c", "pAliqEfetRegCBS", tcDe4, 1, 8, 1, "Alíquota regular da CBS"},
    .vTribRegCBS = {"UB72d", "vTribRegCBS", tcDe2, 1, 15, 1, "Valor regular da CBS"},
    .pAliqIBSUF = {"UB82b", "pAliqIBSUF", tcDe4, 1, 8, 1, "Alíquota do IBS da UF na compra governamental"},
    .vTribIBSUF = {"UB82c", "vTribIBSUF", tcDe2, 1, 15, 1, "IBS da UF na compra governamental"},
    .pAliqIBSMun = {"UB82d", "pAliqIBSMun", tcDe4, 1, 8, 1, "Alíquota do IBS do Município na compra governamental"},
    .vTribIBSMun = {"UB82e", "vTribIBSMun", tcDe2, 1, 15, 1, "IBS do Município na compra governamental"},
    .pAliqCBS = {"UB82f", "pAliqCBS", tcDe4, 1, 8, 1, "Alíquota da CBS na compra governamental"},
    .vTribCBS = {"UB82g", "vTribCBS", tcDe2, 1, 15, 1, "CBS na compra governamental"},
    .vIBSEstCred = {"UB117", "vIBSEstCred", tcDe2, 1, 15, 1, "Valor do IBS a estornar"},
    .vCBSEstCred = {"UB118", "vCBSEstCred", tcDe2, 1, 15, 1, "Valor da CBS a estornar"}};

void EscreveParte(TGerador& g, const char* grupo, const char* id, const DfeCampo& aliquota, const DfeCampo& valor,
                  const Parte& p) {
  const Campos& c = kCampos;
  g.wGrupo(grupo, id);
  aliquota.Escrever(g, Variant(p.p));
  if (p.temDif) {
    g.wGrupo("gDif");
    c.pDif.Escrever(g, Variant(p.pDif));
    c.vDif.Escrever(g, Variant(p.vDif));
    g.wGrupo("/gDif");
  }
  if (p.temDevTrib) {
    g.wGrupo("gDevTrib");
    c.vDevTrib.Escrever(g, Variant(p.vDevTrib));
    g.wGrupo("/gDevTrib");
  }
  if (p.temRed) {
    g.wGrupo("gRed");
    c.pRedAliq.Escrever(g, Variant(p.pRedAliq));
    c.pAliqEfet.Escrever(g, Variant(p.pAliqEfet));
    g.wGrupo("/gRed");
  }
  valor.Escrever(g, Variant(p.v));
  g.wGrupo(std::string("/") + grupo);
}

// A value of the group's own child: the parts repeat names one level down (vIBS, vDif).
Currency Filho(const DfeGroup& g, const char* nome) {
  const DfeGroup f = g.caminho(nome);
  return f ? LerValor(f.texto(), nome) : Currency();
}

Parte LeParte(const DfeGroup& g, const char* aliquota, const char* valor) {
  Parte d;
  d.p = Filho(g, aliquota);
  if (const DfeGroup dif = g.caminho("gDif")) {
    d.temDif = true;
    d.pDif = Filho(dif, "pDif");
    d.vDif = Filho(dif, "vDif");
  }
  if (const DfeGroup dev = g.caminho("gDevTrib")) {
    d.temDevTrib = true;
    d.vDevTrib = Filho(dev, "vDevTrib");
  }
  if (const DfeGroup red = g.caminho("gRed")) {
    d.temRed = true;
    d.pRedAliq = Filho(red, "pRedAliq");
    d.pAliqEfet = Filho(red, "pAliqEfet");
  }
  d.v = Filho(g, valor);
  return d;
}

}  // namespace

void Escreve(TGerador& g, const Tributacao& t, const char* tag) {
  if (t.CST.empty()) return;
  const Campos& c = kCampos;
  g.wGrupo(tag, "UB12");
  c.CST.Escrever(g, t.CST);
  c.cClassTrib.Escrever(g, t.cClassTrib);
  if (t.indDoacao) c.indDoacao.Escrever(g, std::string("1"));
  if (t.temGrupo) {
    const Grupo& x = t.gIBSCBS;
    g.wGrupo("gIBSCBS", "UB15");
    c.vBC.Escrever(g, Variant(x.vBC));
    EscreveParte(g, "gIBSUF", "UB17", c.pIBSUF, c.vIBSUF, x.gIBSUF);
    EscreveParte(g, "gIBSMun", "UB36", c.pIBSMun, c.vIBSMun, x.gIBSMun);
    c.vIBS.Escrever(g, Variant(x.vIBS));
    EscreveParte(g, "gCBS", "UB55", c.pCBS, c.vCBS, x.gCBS);
    if (x.temTribRegular) {
      const TribRegular& r = x.gTribRegular;
      g.wGrupo("gTribRegular", "UB68");
      c.CSTReg.Escrever(g, r.CSTReg);
      c.cClassTribReg.Escrever(g, r.cClassTribReg);
      c.pAliqEfetRegIBSUF.Escrever(g, Variant(r.pAliqEfetRegIBSUF));
      c.vTribRegIBSUF.Escrever(g, Variant(r.vTribRegIBSUF));
      c.pAliqEfetRegIBSMun.Escrever(g, Variant(r.pAliqEfetRegIBSMun));
      c.vTribRegIBSMun.Escrever(g, Variant(r.vTribRegIBSMun));
      c.pAliqEfetRegCBS.Escrever(g, Variant(r.pAliqEfetRegCBS));
      c.vTribRegCBS.Escrever(g, Variant(r.vTribRegCBS));
      g.wGrupo("/gTribRegular");
    }
    if (x.temTribCompraGov) {
      const TribCompraGov& r = x.gTribCompraGov;
      g.wGrupo("gTribCompraGov", "UB82a");
      c.pAliqIBSUF.Escrever(g, Variant(r.pAliqIBSUF));
      c.vTribIBSUF.Escrever(g, Variant(r.vTribIBSUF));
      c.pAliqIBSMun.Escrever(g, Variant(r.pAliqIBSMun));
      c.vTribIBSMun.Escrever(g, Variant(r.vTribIBSMun));
      c.pAliqCBS.Escrever(g, Variant(r.pAliqCBS));
      c.vTribCBS.Escrever(g, Variant(r.vTribCBS));
      g.wGrupo("/gTribCompraGov");
    }
    g.wGrupo("/gIBSCBS");
  }
  if (t.temEstornoCred) {
    g.wGrupo("gEstornoCred", "UB116");
    c.vIBSEstCred.Escrever(g, Variant(t.gEstornoCred.vIBSEstCred));
    c.vCBSEstCred.Escrever(g, Variant(t.gEstornoCred.vCBSEstCred));
    g.wGrupo("/gEstornoCred");
  }
  g.wGrupo(std::string("/") + tag);
}

Tributacao Le(const DfeGroup& t) {
  Tributacao d;
  if (!t) return d;
  d.CST = t.caminho("CST").texto();
  d.cClassTrib = t.caminho("cClassTrib").texto();
  d.indDoacao = t.caminho("indDoacao").texto() == "1";
  if (const DfeGroup g = t.caminho("gIBSCBS")) {
    d.temGrupo = true;
    Grupo& x = d.gIBSCBS;
    x.vBC = Filho(g, "vBC");
    x.gIBSUF = LeParte(g.caminho("gIBSUF"), "pIBSUF", "vIBSUF");
    x.gIBSMun = LeParte(g.caminho("gIBSMun"), "pIBSMun", "vIBSMun");
    x.vIBS = Filho(g, "vIBS");
    x.gCBS = LeParte(g.caminho("gCBS"), "pCBS", "vCBS");
    if (const DfeGroup r = g.caminho("gTribRegular")) {
      x.temTribRegular = true;
      TribRegular& y = x.gTribRegular;
      y.CSTReg = r.caminho("CSTReg").texto();
      y.cClassTribReg = r.caminho("cClassTribReg").texto();
      y.pAliqEfetRegIBSUF = Filho(r, "pAliqEfetRegIBSUF");
      y.vTribRegIBSUF = Filho(r, "vTribRegIBSUF");
      y.pAliqEfetRegIBSMun = Filho(r, "pAliqEfetRegIBSMun");
      y.vTribRegIBSMun = Filho(r, "vTribRegIBSMun");
      y.pAliqEfetRegCBS = Filho(r, "pAliqEfetRegCBS");
      y.vTribRegCBS = Filho(r, "vTribRegCBS");
    }
    if (const DfeGroup r = g.caminho("gTribCompraGov")) {
      x.temTribCompraGov = true;
      TribCompraGov& y = x.gTribCompraGov;
      y.pAliqIBSUF = Filho(r, "pAliqIBSUF");
      y.vTribIBSUF = Filho(r, "vTribIBSUF");
      y.pAliqIBSMun = Filho(r, "pAliqIBSMun");
      y.vTribIBSMun = Filho(r, "vTribIBSMun");
      y.pAliqCBS = Filho(r, "pAliqCBS");
      y.vTribCBS = Filho(r, "vTribCBS");
    }
  }
  if (const DfeGroup e = t.caminho("gEstornoCred")) {
    d.temEstornoCred = true;
    d.gEstornoCred.vIBSEstCred = Filho(e, "vIBSEstCred");
    d.gEstornoCred.vCBSEstCred = Filho(e, "vCBSEstCred");
  }
  return d;
}

}  // namespace dfe::ibscbs
