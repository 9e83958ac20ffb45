#pragma once
// Supplier NF-e files made in the test: a document of the fixture issuer, signed with the test
// certificate by the engine and wrapped with its authorisation protocol, as a supplier sends it.

#include <functional>
#include <string>

#include "engines/nfe/tests/MotorNFeTestUtil.h"
#include "platform/text/Texto.h"

namespace qv::compras::teste {

struct OpcoesNotaFornecedor {
  std::string destinatario = "44555666000172";
  int itens = 1;
  bool protocolo = true;
  int cStat = 100;
  std::function<void(::nfe::TNFe&)> ajusta;
  // The issuer's own certificate, for a note of an issuer other than the fixture's.
  const ssltest::Certificado* certificado = nullptr;
};

// A supplier of the normal regime's note of 4 January 2027 with the reform's groups, figured by hand
// from the law's rates of 2027 (LC 214/2025, art. 344: the state's and the municipality's IBS 0.05 %
// each) and a CBS of 8.8 %, each value rounded to the cent (NT 2025.002-RTC, UB16-10 and on); ICMS,
// PIS and COFINS out of the way (CST 40, PIS and COFINS 08), so the base is the product's value:
//   item 1, CST 000 / 000001, base 746.25: IBS UF 0.37, IBS Mun 0.37, IBS 0.74, CBS 65.67;
//   item 2, CST 200 / 200034 (Annex VII, 60 % less), base 500.00: effective rates 0.02, 0.02 and 3.52,
//           IBS UF 0.10, IBS Mun 0.10, IBS 0.20, CBS 17.60;
//   item 3, CST 410 / 410014 with the presumed credit 01 on 200.00: IBS 1 % in suspensive condition 2.00,
//           CBS 3 % 6.00.
// Totals: base 1246.25, IBS UF 0.47, IBS Mun 0.47, IBS 0.94, CBS 83.27, presumed credit of the CBS 6.00,
// of the IBS in suspensive condition 2.00; vNF 1446.25 and vNFTot 1446.25 + 0.94 + 83.27 = 1530.46.
// The note needs three items.
inline void AjustaReforma2027(::nfe::TNFe& n) {
  using ::nfe::TGrupoIBSCBS;
  using qv::data::Currency;
  const auto v = [](const char* t) { return *Currency::Parse(t); };
  n.Ide.dEmi = dfe::EncodeDateTime(2027, 1, 4, 9, 0, 0);
  n.Ide.dSaiEnt = n.Ide.dEmi;
  struct Linha {
    const char *vProd, *cst, *classe;
  };
  const Linha linhas[] = {{"746.25", "000", "000001"}, {"500.00", "200", "200034"}, {"200.00", "410", "410014"}};
  for (int k = 0; k < 3; ++k) {
    auto& d = n.Det[k];
    d.Prod.qCom = d.Prod.qTrib = Currency::FromInt(1);
    d.Prod.vProd = v(linhas[k].vProd);
    d.Prod.vUnCom = d.Prod.vUnTrib = d.Prod.vProd.ToDouble();
    d.Imposto.ICMS = {};
    d.Imposto.ICMS.CST = ::nfe::TpcnCSTIcms::cst40;
    d.Imposto.PIS = {};
    d.Imposto.PIS.CST = ::nfe::TpcnCstPis::pis08;
    d.Imposto.COFINS = {};
    d.Imposto.COFINS.CST = ::nfe::TpcnCstCofins::cof08;
    auto& t = d.Imposto.IBSCBS;
    t = {};
    t.CST = linhas[k].cst;
    t.cClassTrib = linhas[k].classe;
  }
  auto parte = [](::nfe::TIBSCBSParte& p, Currency aliquota, Currency valor) {
    p.p = aliquota;
    p.v = valor;
  };
  {
    auto& g = n.Det[0].Imposto.IBSCBS;
    g.grupo = TGrupoIBSCBS::IBSCBS;
    g.gIBSCBS.vBC = v("746.25");
    parte(g.gIBSCBS.gIBSUF, v("0.05"), v("0.37"));
    parte(g.gIBSCBS.gIBSMun, v("0.05"), v("0.37"));
    g.gIBSCBS.vIBS = v("0.74");
    parte(g.gIBSCBS.gCBS, v("8.80"), v("65.67"));
  }
  {
    auto& g = n.Det[1].Imposto.IBSCBS;
    g.grupo = TGrupoIBSCBS::IBSCBS;
    g.gIBSCBS.vBC = v("500.00");
    for (const auto& [p, aliquota, efetiva, valor] :
         {std::tuple{&g.gIBSCBS.gIBSUF, "0.05", "0.02", "0.10"}, std::tuple{&g.gIBSCBS.gIBSMun, "0.05", "0.02", "0.10"},
          std::tuple{&g.gIBSCBS.gCBS, "8.80", "3.52", "17.60"}}) {
      parte(*p, v(aliquota), v(valor));
      p->temRed = true;
      p->pRedAliq = v("60");
      p->pAliqEfet = v(efetiva);
    }
    g.gIBSCBS.vIBS = v("0.20");
  }
  {
    auto& c = n.Det[2].Imposto.IBSCBS;
    c.temCredPresOper = true;
    c.gCredPresOper.vBCCredPres = v("200.00");
    c.gCredPresOper.cCredPres = "01";
    c.gCredPresOper.temIBS = true;
    c.gCredPresOper.pCredPresIBS = v("1");
    c.gCredPresOper.vCredPresIBS = v("2.00");
    c.gCredPresOper.condSusIBS = true;
    c.gCredPresOper.temCBS = true;
    c.gCredPresOper.pCredPresCBS = v("3");
    c.gCredPresOper.vCredPresCBS = v("6.00");
  }
  ::nfe::teste::Totalizar(n);
  auto& tot = n.Total;
  tot.temIBSCBSTot = true;
  auto& x = tot.IBSCBSTot;
  x = {};
  x.vBCIBSCBS = v("1246.25");
  x.temIBS = x.temCBS = true;
  x.vIBSUF = v("0.47");
  x.vIBSMun = v("0.47");
  x.vIBS = v("0.94");
  x.vCredPresCondSusIBS = v("2.00");
  x.vCBS = v("83.27");
  x.vCredPresCBS = v("6.00");
  tot.temVNFTot = true;
  tot.vNFTot = v("1530.46");
}

// The nfeProc text; `chave` receives the access key.
inline std::string NotaFornecedor(const OpcoesNotaFornecedor& o, std::string* chave = nullptr) {
  ::nfe::TMotorNFe c;
  ::nfe::teste::ConfigurarComponente(c);
  if (o.certificado) {
    c.Configuracoes().Certificados().SetDadosPFX(o.certificado->pfx);
    c.Configuracoes().Certificados().SetSenha(o.certificado->senha);
  }
  auto& nota = ::nfe::teste::NovaNota(c, 55, o.itens);
  auto& n = nota.NFe();
  n.Dest.CNPJCPF = o.destinatario;
  n.Dest.IE = "ISENTO";
  n.Dest.indIEDest = ::nfe::TpcnindIEDest::inIsento;
  n.Dest.xNome = "EMPRESA COMPRADORA LTDA";
  if (o.ajusta) o.ajusta(n);
  nota.Assinar();
  std::string assinada = nota.XMLAssinado();
  if (const auto p = assinada.find("?>"); assinada.rfind("<?xml", 0) == 0 && p != std::string::npos)
    assinada.erase(0, p + 2);
  const std::string k = qv::text::SoDigitos(n.infNFe.ID);
  if (chave) *chave = k;
  std::string prot;
  if (o.protocolo)
    prot = "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + k +
           "</chNFe><dhRecbto>2024-05-17T10:31:01-03:00</dhRecbto><nProt>135240000000123</nProt><digVal>AAAA"
           "</digVal><cStat>" + std::to_string(o.cStat) + "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
           "</infProt></protNFe>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinada + prot + "</nfeProc>";
}

}  // namespace qv::compras::teste
