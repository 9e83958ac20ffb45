#pragma once
// The golden cases of the writer: every model, every modal of layout 4.00, and layouts 3.00 and
// 2.00, each with the name of its files under tests/data.

#include "engines/cte/tests/CTeFixtures.h"

#include <functional>
#include <string>
#include <vector>

namespace cte::teste {

struct Caso {
  std::string nome;
  std::function<void(TCTe&)> preencher;
  std::string schema;  // of the package for layout 4.00; empty for the older layouts
};

inline std::vector<Caso> Casos() {
  return {
      {"cte400-rodo", [](TCTe& c) { PreencherCTe(c); }, "cte_v4.00.xsd"},
      {"cte400-aereo", [](TCTe& c) { PreencherCTe(c, 4.00, dc::mdAereo); }, "cte_v4.00.xsd"},
      {"cte400-aquav", [](TCTe& c) { PreencherCTe(c, 4.00, dc::mdAquaviario); }, "cte_v4.00.xsd"},
      {"cte400-ferrov", [](TCTe& c) { PreencherCTe(c, 4.00, dc::mdFerroviario); }, "cte_v4.00.xsd"},
      {"cte400-duto", [](TCTe& c) { PreencherCTe(c, 4.00, dc::mdDutoviario); }, "cte_v4.00.xsd"},
      {"cte400-multimodal", [](TCTe& c) { PreencherCTe(c, 4.00, dc::mdMultimodal); }, "cte_v4.00.xsd"},
      {"cte400-complemento",
       [](TCTe& c) {
         PreencherCTe(c);
         c.ide.tpCTe = tcComplemento;
         c.infCteComp10.New().chCTe = "35240411222333000181570010000000021123456783";
         c.infCteComp10.New().chCTe = "35240411222333000181570010000000031123456780";
       },
       "cte_v4.00.xsd"},
      // Paper invoices, new vehicles and the multimodal CT-e the service is linked to.
      {"cte400-nf-veiculos",
       [](TCTe& c) {
         PreencherCTe(c);
         TInfCTeNorm& n = c.infCTeNorm;
         n.infDoc.infNFe.Clear();
         TInfNFCollectionItem& nf = n.infDoc.infNF.New();
         nf.modelo = dc::moNF011AAvulsa;
         nf.serie = "1";
         nf.nDoc = "4711";
         nf.dEmi = dfe::EncodeDate(2024, 4, 9);
         nf.vBC = Cur(1000);
         nf.vICMS = Cur(180);
         nf.vProd = Cur(1000);
         nf.vNF = Cur(1000);
         nf.nCFOP = 5102;
         nf.nPeso = 12.5;
         TinfUnidCargaCollectionItem& u = nf.infUnidCarga.New();
         u.tpUnidCarga = dc::ucContainer;
         u.idUnidCarga = "MSKU1234565";
         TVeicNovosCollectionItem& v = n.veicNovos.New();
         v.chassi = "9BWZZZ377VT004251";
         v.cCor = "01";
         v.xCor = "PRETO";
         v.cMod = "123456";
         v.vUnit = Cur(80000);
         v.vFrete = Cur(500);
         n.infServVinc.New().chCTeMultimodal = "35240411222333000181570010000000021123456783";
       },
       "cte_v4.00.xsd"},
      {"cteos400", [](TCTe& c) { PreencherCTeOS(c); }, "cteOS_v4.00.xsd"},
      {"cteos400-valores", [](TCTe& c) { PreencherCTeOSValores(c); }, "cteOS_v4.00.xsd"},
      {"gtve400", [](TCTe& c) { PreencherGTVe(c); }, "GTVe_v4.00.xsd"},
      {"cte300-rodo", [](TCTe& c) { PreencherCTe(c, 3.00); }, ""},
      {"cte300-anulacao",
       [](TCTe& c) {
         PreencherCTe(c, 3.00);
         c.ide.tpCTe = tcAnulacao;
         c.infCteAnu.chCte = "35240411222333000181570010000000021123456783";
         c.infCteAnu.dEmi = dfe::EncodeDate(2024, 4, 9);
       },
       ""},
      {"cte200-rodo", [](TCTe& c) { PreencherCTe(c, 2.00); }, ""},
      {"cte300-substituto",
       [](TCTe& c) {
         PreencherCTe(c, 3.00);
         c.ide.tpCTe = tcSubstituto;
         c.infCTeNorm.infCteSub.chCte = "35240411222333000181570010000000021123456783";
         c.infCTeNorm.infCteSub.tomaICMS.refNFe = "35240411222333000181550010000000011123456789";
         c.infCTeNorm.infCteSub.indAlteraToma = dc::tiSim;
       },
       ""},
      {"cte300-substituto-nao-contribuinte",
       [](TCTe& c) {
         PreencherCTe(c, 3.00);
         c.ide.tpCTe = tcSubstituto;
         c.infCTeNorm.infCteSub.chCte = "35240411222333000181570010000000021123456783";
         c.infCTeNorm.infCteSub.refCteAnu = "35240411222333000181570010000000031123456780";
       },
       ""},
      {"cte400-substituto",
       [](TCTe& c) {
         PreencherCTe(c);
         c.ide.tpCTe = tcSubstituto;
         c.infCTeNorm.infCteSub.chCte = "35240411222333000181570010000000021123456783";
         c.infCTeNorm.infCteSub.indAlteraToma = dc::tiSim;
       },
       "cte_v4.00.xsd"},
      // Written all the same, with one alert per broken rule (the authority refuses it: 455, no start): no start or end of the service, a
      // taker abroad and an empty CT-e OS route.
      {"cte400-alertas-rejeicao-455",
       [](TCTe& c) {
         PreencherCTe(c);
         c.ide.cMunIni = 0;
         c.ide.xMunIni.clear();
         c.ide.UFIni.clear();
         c.ide.toma4.toma = tmOutros;
         c.ide.toma4.xNome = "TOMADOR NO EXTERIOR";
         PreencherEndereco(c.ide.toma4.enderToma, "5TH AVENUE", 0, "NEW YORK", "NY");
         c.ide.toma4.enderToma.cPais = 2496;
         c.infCTeNorm.rodo.RNTRC = "123";
       },
       ""},
      {"cteos400-sem-inicio",
       [](TCTe& c) {
         PreencherCTeOS(c);
         c.ide.cMunIni = 0;
         c.ide.xMunIni.clear();
         c.ide.UFIni.clear();
         c.ide.infPercurso.Clear();
       },
       "cteOS_v4.00.xsd"},
  };
}

// The cases the official package covers (layout 4.00).
inline std::vector<Caso> CasosDoPacote() {
  std::vector<Caso> r;
  for (Caso& c : Casos())
    if (!c.schema.empty()) r.push_back(std::move(c));
  return r;
}

// The test name of a case: its file name with "_" for "-".
struct NomeDoCaso {
  template <class Info>
  std::string operator()(const Info& i) const {
    std::string n = i.param.nome;
    for (char& ch : n)
      if (ch == '-') ch = '_';
    return n;
  }
};

}  // namespace cte::teste
