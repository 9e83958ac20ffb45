#pragma once
// The files a user may offer as a CT-e's authorised XML, built by the engine from the fixture
// document (issuer CNPJ 11222333000181, CT-e 57, series 1, number 1).

#include <functional>
#include <string>

#include "engines/cte/CTe.h"  // before the component, whose names it brings in
#include "engines/cte/Conhecimentos.h"
#include "engines/cte/MotorCTe.h"
#include "engines/cte/ProcCTe.h"
#include "engines/cte/tests/CTeFixtures.h"
#include "engines/cte/tests/CTeTestUtil.h"

#include <gtest/gtest.h>

namespace qv::cte::teste {

constexpr const char* kCnpj = "11222333000181";  // the fixture issuer's

// The file as it comes: the signed CT-e changed by `altera` after signing, in a cteProc whose
// protocol has the status `cStat` and names the document's own key, or `chave` when given; no
// protocol at all when `cStat` is negative. The protocol carries what the CT-e 4.00 package's
// TProtCTe requires of infProt (tpAmb, verAplic, chCTe, dhRecbto, nProt, digVal, cStat, xMotivo);
// `incompleto` leaves verAplic, dhRecbto and digVal empty, as no authority answers.
inline std::string Arquivo(int cStat, const std::function<void(std::string&)>& altera = {},
                           const std::string& chave = {}, bool incompleto = false) {
  ::cte::TMotorCTe comp;
  ::cte::teste::Configurar(comp);
  ::cte::Conhecimento& d = comp.Conhecimentos().Add();
  ::cte::teste::PreencherCTe(d.CTe());
  d.Assinar();
  std::string xml = d.XMLAssinado();
  if (altera) altera(xml);
  if (cStat < 0) return xml;
  ::cte::TProcCTe proc;
  proc.XML_CTe = xml;
  proc.Versao = "4.00";
  proc.chCTe = d.NumID();
  proc.nProt = "135240000000001";
  proc.tpAmb = d.CTe().ide.tpAmb;
  if (!incompleto) {
    proc.verAplic = "SP-CTe-2024";
    proc.dhRecbto = dfe::EncodeDateTime(2024, 3, 15, 10, 0, 0);
    // The digest the signature holds, as the authority's receipt repeats it.
    const std::string assinado = d.XMLAssinado();
    const auto a = assinado.find("<DigestValue>"), b = assinado.find("</DigestValue>");
    if (a != std::string::npos && b != std::string::npos) proc.digVal = assinado.substr(a + 13, b - a - 13);
  }
  proc.cStat = cStat;
  proc.xMotivo = cStat == 204 ? "Rejeição: Duplicidade de CT-e" : "Autorizado o uso do CT-e";
  proc.XML_prot = proc.ProtocoloDosCampos();
  EXPECT_TRUE(proc.GerarXML());
  std::string arquivo = proc.Gerador.ArquivoFormatoXML;
  const std::string propria = "<chCTe>" + d.NumID() + "</chCTe>";
  if (!chave.empty() && arquivo.find(propria) != std::string::npos)
    arquivo.replace(arquivo.find(propria), propria.size(), "<chCTe>" + chave + "</chCTe>");
  return arquivo;
}

}  // namespace qv::cte::teste
