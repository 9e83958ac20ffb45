/*
 * Runs the business rules over an NF-e or NFC-e, first on a document that breaks none and then on
 * the same document with one planted fault. The fixture builds the good note inside its own
 * component; a test alters the model, has the XML written again and reads the error text kept by
 * the note. The order counts: set the component for the model, build the note, change it, write
 * the XML, check. The later tests hold cases that must not raise a given rule, and the merging of
 * equal error texts over the collection.
 */
#include "engines/nfe/NotasFiscais.h"

#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/MotorDFe.h"
#include "engines/nfe/tests/MotorNFeTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

namespace nfe::teste_regras {

using namespace nfe::teste;

// GoogleTest builds a new fixture object for each test, so notes and settings left in the
// component by one test never reach another.
class RegrasNFe : public ::testing::Test {
 protected:
  // The zone is set by hand to -03:00, so the current time that NotaBoa asks of the component
  // follows this setting and not the zone of the machine.
  void SetUp() override {
    ConfigurarComponente(c);
    c.Configuracoes().WebServices().TimeZoneConf.SetModoDeteccao(dfeAuxiliar::tzManual);
    c.Configuracoes().WebServices().TimeZoneConf.SetTimeZoneStr("-03:00");
  }

  // A document of the fixture issuer that breaks no rule, issued a minute ago.
  NotaFiscal& NotaBoa(int modelo) {
    // The note belongs to the collection of the component, and the returned reference must not be
    // used after that collection is cleared.
    NotaFiscal& nota = NovaNota(c, modelo);
    TNFe& n = nota.NFe();
    const dfe::TDateTime agora = DFeUtil::ObterDataHoraFusoConfigurado(c);
    // A TDateTime counts days, so 1.0 / (24 * 60) is one minute. Being slightly in the past keeps
    // the note clear of rule 703, which the first fault case raises by adding a whole day.
    n.Ide.dEmi = agora - 1.0 / (24 * 60);
    n.Ide.dSaiEnt = modelo == 55 ? agora : 0;
    // The value must not look like a sequence: 1234567, used in a fault case, is refused by rule
    // 897.
    n.Ide.cNF = 10293847;
    n.Emit.IE = "110222336000";
    n.Ide.tpAmb = taHomologacao;
    if (modelo == 65) {
      n.Det[0].Prod.CFOP = "5102";
      n.Dest.indIEDest = inNaoContribuinte;
    }
    // The totals repeat the values of item 0, so the note balances only while that is its single
    // item. A test that changes the item has to change the matching total as well.
    TICMSTot& t = n.Total.ICMSTot;
    const TDetCollectionItem& d = n.Det[0];
    t.vBC = d.Imposto.ICMS.vBC;
    t.vICMS = d.Imposto.ICMS.vICMS;
    t.vProd = d.Prod.vProd;
    t.vNF = d.Prod.vProd;
    t.vPIS = d.Imposto.PIS.vPIS;
    t.vCOFINS = d.Imposto.COFINS.vCOFINS;
    t.vTotTrib = d.Imposto.vTotTrib;
    // The payments are replaced by one cash payment of exactly vNF with no change, which satisfies
    // rules 865 and 869. A later change of vNF therefore calls for the same change in vPag.
    n.pag.Clear();
    TpagCollectionItem& p = n.pag.New();
    p.tPag = fpDinheiro;
    p.vPag = t.vNF;
    n.pag.vTroco = Currency::FromInt(0);
    // Issued now by a company of the normal regime: the IBS and the CBS of its year.
    IbsCbsDoAno(n);
    nota.GerarXML();  // the key and its Id
    return nota;
  }

  TMotorNFe c;
};

// The note as it would go: its XML written from the model, then checked.
std::string Regras(NotaFiscal& nota) {
  nota.GerarXML();
  // The boolean answer is dropped because the callers search the text, which is empty when no rule
  // fails.
  nota.ValidarRegrasdeNegocios();
  return nota.ErroRegrasdeNegocios();
}

TEST_F(RegrasNFe, DocumentosCorretosPassam) {
  for (int modelo : {55, 65}) {
    // SetUp configures the component without naming a model, so it is configured again for 65
    // before the note of that model is built.
    if (modelo == 65) ConfigurarComponente(c, 65);
    NotaFiscal& nota = NotaBoa(modelo);
    EXPECT_TRUE(nota.ValidarRegrasdeNegocios()) << modelo << "\n" << nota.ErroRegrasdeNegocios();
    EXPECT_EQ(nota.ErroRegrasdeNegocios(), "");
  }
}

// One row of the fault table: the label printed on failure, the document model, the change that
// spoils the good note, and a piece of text the report must contain.
struct Caso {
  const char* nome;
  int modelo;
  std::function<void(TNFe&)> estragar;
  const char* esperado;
};

// One crafted fault per group of rules; the report names the rule with its exact message.
TEST_F(RegrasNFe, UmDocumentoEstragadoPorGrupo) {
  // A text ending in a line break pins the end of the message too; the one for rule 252 stops
  // earlier and leaves the rest open. Other rules may also appear in the report without failing
  // the case.
  const Caso casos[] = {
      {"A: emitida no futuro", 55, [](TNFe& n) { n.Ide.dEmi += 1; },
       "703-Rejeição: Data-Hora de Emissão posterior ao horário de recebimento\r\n"},
      {"A: cNF sequencial", 55, [](TNFe& n) { n.Ide.cNF = 1234567; },
       "897-Rejeição: Código numérico em formato inválido\r\n"},
      {"A: ambiente diverge", 55, [](TNFe& n) { n.Ide.tpAmb = taProducao; },
       "252-Rejeição: Ambiente informado diverge"},
      {"A: transportador com CPF inválido", 55, [](TNFe& n) { n.Transp.Transporta.CNPJCPF = "12345678900"; },
       "543-Rejeição: CPF do Transportador inválido\r\n"},
      {"B: NFC-e atrasada", 65, [](TNFe& n) { n.Ide.dEmi -= 7.0 / (24 * 60); },
       "704-Rejeição: NFC-e com Data-Hora de emissão atrasada\r\n"},
      {"B: NFC-e com frete", 65, [](TNFe& n) { n.Transp.modFrete = mfContaEmitente; },
       "753-Rejeição: NFC-e com Frete\r\n"},
      {"B: entrega a domicílio sem transportador", 65,
       [](TNFe& n) {
         // Home delivery needs the freight and the recipient street to be present here, so that
         // the carrier is what the note lacks.
         n.Ide.indPres = pcEntregaDomicilio;
         n.Transp.modFrete = mfContaEmitente;
         n.Dest.EnderDest.xLgr = "RUA A";
       },
       "786-Rejeição: NFC-e de entrega a domicílio sem dados do Transportador\r\n"},
      {"C: devolução sem referência", 55, [](TNFe& n) { n.Ide.finNFe = fnDevolucao; },
       "321-Rejeição: NF-e de devolução de mercadoria não possui documento fiscal referenciado [nItem: 1]\r\n"},
      {"C: parcelas fora de ordem", 55,
       [](TNFe& n) {
         // The two instalments are 50 and vNF - 50, so they add up to the invoice; what is wrong
         // is the order, with the first due 60 days after the issue and the second after 30.
         n.Cobr.Fat.vOrig = n.Total.ICMSTot.vNF;
         n.Cobr.Fat.vLiq = n.Total.ICMSTot.vNF;
         TDupCollectionItem& a = n.Cobr.Dup.New();
         a.nDup = "001";
         a.dVenc = dfe::DatePart(n.Ide.dEmi) + 60;
         a.vDup = Currency::FromInt(50);
         TDupCollectionItem& b = n.Cobr.Dup.New();
         b.nDup = "002";
         b.dVenc = dfe::DatePart(n.Ide.dEmi) + 30;
         b.vDup = n.Total.ICMSTot.vNF - Currency::FromInt(50);
       },
       "867-Rejeição: Data de vencimento da parcela não informada ou menor que a Data de vencimento da parcela "
       "anterior\r\n"},
      {"D: autorizado com CPF inválido", 55, [](TNFe& n) { n.autXML.New().CNPJCPF = "11111111112"; },
       "325-Rejeição: CPF autorizado para download inválido\r\n"},
      {"E: NFC-e com CFOP fora da lista", 65, [](TNFe& n) { n.Det[0].Prod.CFOP = "510"; },
       "725-Rejeição: NFC-e com CFOP inválido [nItem: 1]\r\n"},
      {"E: valor do produto", 55, [](TNFe& n) { n.Det[0].Prod.vUnCom = 60; },
       "629-Rejeição: Valor do Produto difere do produto Valor Unitário de Comercialização e Quantidade Comercial "
       "[nItem: 1]\r\n"},
      {"F: interestadual com UF igual", 55,
       [](TNFe& n) {
         // The operation and the CFOP both say interstate, while the delivery address lies in SP,
         // the state of the issuer, which is the contradiction rule 772 reports.
         n.Ide.idDest = doInterestadual;
         n.Det[0].Prod.CFOP = "6102";
         n.Entrega.CNPJCPF = "11222333000181";
         n.Entrega.xLgr = "RUA DA ENTREGA";
         n.Entrega.nro = "1";
         n.Entrega.xBairro = "CENTRO";
         n.Entrega.cMun = 3550308;
         n.Entrega.xMun = "SAO PAULO";
         n.Entrega.UF = "SP";
       },
       "772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente\r\n"},
      {"G: total da nota", 55, [](TNFe& n) { n.Total.ICMSTot.vNF = Currency::FromInt(150); },
       "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.\r\n"},
      {"H: troco incorreto", 55, [](TNFe& n) { n.pag.vTroco = Currency::FromInt(1); },
       "869-Rejeição: Valor do troco incorreto\r\n"},
      {"H: NFC-e sem pagamento suficiente", 65, [](TNFe& n) { n.pag[0].vPag = Currency::FromInt(10); },
       "865-Rejeição: Total dos pagamentos menor que o total da nota\r\n"},
  };
  for (const Caso& k : casos) {
    // Emptying the collection leaves one note per case, and the component takes the model of the
    // case before NotaBoa builds on it.
    c.NotasFiscais().Clear();
    ConfigurarComponente(c, k.modelo);
    NotaFiscal& nota = NotaBoa(k.modelo);
    k.estragar(nota.NFe());
    const std::string r = Regras(nota);
    EXPECT_NE(r.find(k.esperado), std::string::npos) << k.nome << "\n" << r;
    // Searching backwards from position 0 can match only at the very start, so this proves that
    // the report opens with the heading and the note number.
    EXPECT_EQ(r.rfind("Erro(s) nas Regras de negócios da nota: 4321\r\n", 0), 0u) << k.nome;
  }
}

TEST_F(RegrasNFe, NFCeOffLineNaoEAtrasadaENFeDeSeisMinutosPassa) {
  NotaFiscal& nfe = NotaBoa(55);
  // Five minutes on top of the one from NotaBoa make six, which an NF-e may have.
  nfe.NFe().Ide.dEmi -= 5.0 / (24 * 60);
  nfe.GerarXML();
  EXPECT_TRUE(nfe.ValidarRegrasdeNegocios()) << nfe.ErroRegrasdeNegocios();

  ConfigurarComponente(c, 65);
  NotaFiscal& nfce = NotaBoa(65);
  nfce.NFe().Ide.dEmi -= 5.0 / (24 * 60);
  // An NFC-e of the same age must escape rule 704 when issued off line with a reason. The
  // assertion excludes that one rule and lets others appear.
  nfce.NFe().Ide.tpEmis = teOffLine;
  nfce.NFe().Ide.xJust = "SEM CONEXAO COM A INTERNET NO MOMENTO";
  nfce.NFe().Emit.EnderEmit.UF = "SP";
  nfce.GerarXML();
  const std::string r = Regras(nfce);
  EXPECT_EQ(r.find("704-"), std::string::npos) << r;
}

TEST_F(RegrasNFe, TotalAceitaComOuSemDesoneracaoEColecaoNaoRepete) {
  NotaFiscal& nota = NotaBoa(55);
  TNFe& n = nota.NFe();
  // An exempt item whose relieved ICMS the note shows (CST 40 carries it; CST 00 has no such field).
  TICMS& icms = n.Det[0].Imposto.ICMS;
  icms.CST = cst40;
  // Once the item is exempt its base and tax are zero, and the totals below are cleared in step so
  // that the sums still agree.
  icms.vBC = icms.vICMS = Currency();
  icms.motDesICMS = mdiOutros;
  icms.vICMSDeson = Currency::FromInt(3);
  n.Total.ICMSTot.vBC = n.Total.ICMSTot.vICMS = Currency();
  n.Total.ICMSTot.vICMSDeson = Currency::FromInt(3);
  EXPECT_EQ(Regras(nota).find("610-"), std::string::npos);
  // The first check left the relieved 3 inside the total; this one takes it out. Rule 610 has to
  // accept both, and the payment follows the new total.
  n.Total.ICMSTot.vNF = n.Total.ICMSTot.vNF - Currency::FromInt(3);
  n.pag[0].vPag = n.Total.ICMSTot.vNF;
  EXPECT_EQ(Regras(nota).find("610-"), std::string::npos);

  // Two documents with the same faults: the collection lists the text once.
  c.NotasFiscais().Clear();
  // The collection was just cleared, so nota, n and icms must not be used from here on.
  for (int i = 0; i < 2; ++i) NotaBoa(55).NFe().Total.ICMSTot.vNF = Currency::FromInt(999);
  c.NotasFiscais().GerarNFe();
  std::string erros;
  EXPECT_FALSE(c.NotasFiscais().ValidarRegrasdeNegocios(erros));
  // Both notes give the same report, and the collection returns it once followed by a line break,
  // not twice.
  EXPECT_EQ(erros, c.NotasFiscais()[0].ErroRegrasdeNegocios() + "\r\n");
}

}  // namespace nfe::teste_regras
