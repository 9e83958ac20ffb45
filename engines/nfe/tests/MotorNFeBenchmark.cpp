#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "tests/support/AncoraRSA.h"
#include "tests/support/BenchAnchor.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using qvbench::Rsa;
using qv::data::Currency;

Currency V(const char* t) { return *Currency::Parse(t); }

// A sale of 2027 whose 20 lines carry, between them, every group of the IBS, the CBS and the IS the
// layout has (NT 2025.002-RTC, package 010e): the regular taxation of each sphere, its deferral, the
// tax given back, the reduced rate, the regular taxation beside a suspension, the government
// purchase's rates (with the note's gCompraGov), the single-phase fuel of each kind (the producer's,
// subject to retention, retained before), the credit transfer, the adjustment of another period, the
// reversal of credit, the presumed credit (one sphere waiting on its suspensive condition), the
// selective tax, and the note's ISTot, IBSCBSTot and vNFTot with the lines' sums. Valid against the
// package: the same document the send would sign.
void NotaDaReforma(nfe::TNFe& n) {
  using nfe::TGrupoIBSCBS;
  using nfe::TMonofasia;
  n.Ide.dEmi = dfe::EncodeDateTime(2027, 1, 4, 9, 0, 0);
  n.Ide.dSaiEnt = n.Ide.dEmi;
  n.Ide.tpEnteGov = 1;
  n.Ide.pRedutor = V("10");
  n.Ide.tpOperGov = 1;
  auto& tot = n.Total;
  tot.temIBSCBSTot = tot.temISTot = tot.temVNFTot = true;
  auto& x = tot.IBSCBSTot;
  x = {};
  x.temIBS = x.temCBS = x.temMono = x.temEstornoCred = true;
  const auto parte = [](nfe::TIBSCBSParte& p, const char* aliquota, const char* valor) {
    p.p = V(aliquota);
    p.v = V(valor);
  };
  for (int i = 0; i < n.Det.Count(); ++i) {
    auto& d = n.Det[i];
    auto& t = d.Imposto.IBSCBS;
    t = {};
    t.CST = "000";
    t.cClassTrib = "000001";
    t.grupo = TGrupoIBSCBS::IBSCBS;
    auto& g = t.gIBSCBS;
    g.vBC = V("100.00");
    parte(g.gIBSUF, "0.05", "0.05");
    parte(g.gIBSMun, "0.05", "0.05");
    parte(g.gCBS, "8.80", "8.80");
    switch (i % 10) {
      case 1:  // deferral of half of each sphere
        t.CST = "510";
        t.cClassTrib = "510001";
        for (auto* p : {&g.gIBSUF, &g.gIBSMun, &g.gCBS}) {
          p->temDif = true;
          p->pDif = V("50");
          p->vDif = p == &g.gCBS ? V("4.40") : V("0.03");
          p->v = p == &g.gCBS ? V("4.40") : V("0.02");
        }
        break;
      case 2:  // reduced rate (60 % less)
        t.CST = "200";
        t.cClassTrib = "200034";
        for (auto* p : {&g.gIBSUF, &g.gIBSMun, &g.gCBS}) {
          p->temRed = true;
          p->pRedAliq = V("60");
          p->pAliqEfet = p == &g.gCBS ? V("3.52") : V("0.02");
          p->v = p == &g.gCBS ? V("3.52") : V("0.02");
        }
        break;
      case 3:  // tax given back
        for (auto* p : {&g.gIBSUF, &g.gIBSMun, &g.gCBS}) {
          p->temDevTrib = true;
          p->vDevTrib = V("0.01");
        }
        break;
      case 4:  // suspension, with the regular taxation it stands for
        t.CST = "550";
        t.cClassTrib = "550001";
        g.temTribRegular = true;
        g.gTribRegular = {"000", "000001", V("0.05"), V("0.05"), V("0.05"), V("0.05"), V("8.80"), V("8.80")};
        break;
      case 5:  // government purchase
        g.temTribCompraGov = true;
        g.gTribCompraGov = {V("0.05"), V("0.05"), V("0.05"), V("0.05"), V("8.80"), V("8.80")};
        break;
      case 6:
      case 7: {  // single-phase fuel: the producer's, subject to retention, retained before
        t.CST = "620";
        t.cClassTrib = "620001";
        t.grupo = TGrupoIBSCBS::Mono;
        auto& m = t.gIBSCBSMono;
        m.tipo = i == 6 ? TMonofasia::Padrao : i == 7 ? TMonofasia::Retencao : TMonofasia::Retida;
        m.qBC = V("50");
        m.adRemIBS = V("0.1000");
        m.adRemCBS = V("0.9000");
        m.vIBS = V("5.00");
        m.vCBS = V("45.00");
        m.vTotIBSMonoItem = V("5.00");
        m.vTotCBSMonoItem = V("45.00");
        (m.tipo == TMonofasia::Padrao ? x.vIBSMono : m.tipo == TMonofasia::Retencao ? x.vIBSMonoReten : x.vIBSMonoRet) +=
            m.vIBS;
        (m.tipo == TMonofasia::Padrao ? x.vCBSMono : m.tipo == TMonofasia::Retencao ? x.vCBSMonoReten : x.vCBSMonoRet) +=
            m.vCBS;
        break;
      }
      case 8:  // credit transferred
        t.CST = "800";
        t.cClassTrib = "800001";
        t.grupo = TGrupoIBSCBS::TransfCred;
        t.gTransfCred = {V("0.10"), V("8.80")};
        break;
      case 9:  // adjustment of another period
        t.CST = "811";
        t.cClassTrib = "811001";
        t.grupo = TGrupoIBSCBS::AjusteCompet;
        t.gAjusteCompet = {"2026-12", V("0.10"), V("8.80")};
        break;
      default:
        break;
    }
    if (i == 17) t.gIBSCBSMono.tipo = TMonofasia::Retida;
    // A reversal of credit and a presumed credit on some lines; the selective tax on others.
    if (i % 5 == 3) {
      t.temEstornoCred = true;
      t.gEstornoCred = {V("0.05"), V("4.40")};
      x.vIBSEstCred += t.gEstornoCred.vIBSEstCred;
      x.vCBSEstCred += t.gEstornoCred.vCBSEstCred;
    }
    if (i % 10 == 0) {
      t.temCredPresOper = true;
      auto& c = t.gCredPresOper;
      c.vBCCredPres = V("100.00");
      c.cCredPres = "01";
      c.temIBS = c.temCBS = true;
      c.pCredPresIBS = V("1");
      c.vCredPresIBS = V("1.00");
      c.condSusIBS = i == 10;
      c.pCredPresCBS = V("3");
      c.vCredPresCBS = V("3.00");
      (c.condSusIBS ? x.vCredPresCondSusIBS : x.vCredPresIBS) += c.vCredPresIBS;
      x.vCredPresCBS += c.vCredPresCBS;
    }
    if (i % 4 == 0) {
      auto& is = d.Imposto.IS;
      is = {"000", "000001", true, V("100.00"), V("1.0000"), V("1.00")};
      tot.vIS += is.vIS;
    }
    if (t.grupo == TGrupoIBSCBS::IBSCBS) {
      x.vBCIBSCBS += g.vBC;
      x.vIBSUF += g.gIBSUF.v;
      x.vIBSMun += g.gIBSMun.v;
      x.vDifUF += g.gIBSUF.vDif;
      x.vDifMun += g.gIBSMun.vDif;
      x.vDifCBS += g.gCBS.vDif;
      x.vDevTribUF += g.gIBSUF.vDevTrib;
      x.vDevTribMun += g.gIBSMun.vDevTrib;
      x.vDevTribCBS += g.gCBS.vDevTrib;
      g.vIBS = g.gIBSUF.v + g.gIBSMun.v;
      x.vCBS += g.gCBS.v;
    }
  }
  x.vIBS = x.vIBSUF + x.vIBSMun;
  tot.vNFTot = tot.ICMSTot.vNF + tot.vIS + x.vIBS + x.vCBS + x.vIBSMono + x.vCBSMono;
}

void AncoraRSA2048(benchmark::State& state) {
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), qvbench::AssinaturaAncora());
}
BENCHMARK(AncoraRSA2048)->Unit(benchmark::kMicrosecond);

// Generate and sign a 20-item NF-e: what issuing costs before validation.
void GerarAssinar(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();  // loads the certificate once
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] { nota.Assinar(); });
}
BENCHMARK(GerarAssinar)->Arg(20)->Unit(benchmark::kMicrosecond);

// The same 20-item NF-e of 2027 with every group of the IBS, the CBS and the IS: what the reform's
// groups add to signing it.
void GerarAssinarReforma(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  NotaDaReforma(nota.NFe());
  nota.Assinar();
  try {
    nota.Validar();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  const std::string xml = nota.XMLAssinado();
  for (const char* grupo : {"<gCompraGov>", "<gDif>", "<gDevTrib>", "<gRed>", "<gTribRegular>", "<gTribCompraGov>",
                            "<gMonoPadrao>", "<gMonoReten>", "<gMonoRet>", "<gTransfCred>", "<gAjusteCompet>",
                            "<gEstornoCred>", "<gCredPresOper>", "<vCredPresCondSus>", "<IS>", "<ISTot>",
                            "<IBSCBSTot>", "<vNFTot>"})
    if (xml.find(grupo) == std::string::npos) {
      state.SkipWithError((std::string("a nota não tem ") + grupo).c_str());
      return;
    }
  qvbench::MedirIntercaladoComAncora(state, [] { Rsa().Assinar(); }, [&] { nota.Assinar(); });
}
BENCHMARK(GerarAssinarReforma)->Arg(20)->Unit(benchmark::kMicrosecond);

// One full pass of what a send does before the network: generate, sign, schema-validate and
// check the signature of a 20-item NF-e.
void GerarAssinarValidarVerificar(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();  // loads the certificate and the schema once
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificar)->Arg(20)->Unit(benchmark::kMicrosecond);

// The same steps apart, to see where the time goes.
void EtapaDoEnvio(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, 20);
  nota.Assinar();
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    switch (state.range(0)) {
      case 0: nota.GerarXML(); break;
      case 1: nota.Assinar(); break;
      case 2: nota.Validar(); break;
      default: benchmark::DoNotOptimize(nota.VerificarAssinatura()); break;
    }
  });
}
BENCHMARK(EtapaDoEnvio)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The same pass with another document each time, as in a real run: nothing read for one document
// can serve the next.
void GerarAssinarValidarVerificarNotasDistintas(benchmark::State& state) {
  nfe::TMotorNFe c;
  nfe::teste::ConfigurarComponente(c);
  nfe::NotaFiscal& nota = nfe::teste::NovaNota(c, 55, static_cast<int>(state.range(0)));
  nota.Assinar();
  int numero = nota.NFe().Ide.nNF;
  qvbench::MedirIntercaladoComAncora(state, qvbench::AssinaturaAncora(), [&] {
    nota.NFe().Ide.nNF = ++numero;
    nota.Assinar();
    nota.Validar();
    if (!nota.VerificarAssinatura()) state.SkipWithError("assinatura não confere");
  });
}
BENCHMARK(GerarAssinarValidarVerificarNotasDistintas)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
