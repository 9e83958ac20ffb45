/*
 * Checks the import of a sale from INI through LoadFromIni, which takes either the INI text itself
 * or the name of a file. One large text mixes tag names with older keys and is compared field by
 * field with the resulting model; smaller ones cover the issue moment, the place of the
 * observations by version, and what an import resets or keeps. Failures come in two kinds: an
 * input that cannot be loaded throws and leaves the model alone, while a value that cannot be read
 * returns false, clears the model and goes to the log.
 */
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/sat/CFe.h"

#include <gtest/gtest.h>

namespace ini_teste {

using namespace sat;
using qv::data::Currency;

// The text must parse, as the result is dereferenced directly.
Currency C(const char* texto) { return *Currency::Parse(texto); }

// Gives the message of the exception thrown by f, or "(nada)" when none is, so a missing error
// shows up as a plain text difference. Anything not derived from std::exception passes through.
std::string Erro(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(nada)";
}

// A sale of two products: one under the tag names, one under the older keys.
const char* kVenda = R"([infCFe]
versao=0.08
[Identificacao]
cNF=123456
numeroCaixa=2
CNPJ=16716114000172
signAC=ASSINATURA
dEmi=25/06/2024
hEmi=14:30:05
[Emitente]
UF=SP
CNPJ=11222333000181
Razao=Mercado Boa Vista Ltda
IE=111111111111
cRegTrib=3
Logradouro=Rua das Flores
[Destinatario]
CPF=11144477735
[Produto001]
cProd=7891000100103
Codigo=nao este
xProd=Caf\xE9 torrado
CFOP=5102
uCom=UN
qCom=2
vUnCom=12,505
vProd=1.234,56
Combustivel=1
[OBSFISCODET001001]
xCampoDet=Cod.Produto
xTextoDet=ABC
[ICMS001]
CST=40
[PIS001]
CST=49
[Produto002]
Codigo=S01
Descricao=Instalacao
Quantidade=1
ValorUnitario=50
ValorTotal=50
Combustivel=2
[PISST002]
ValorBase=10
AliquotaPerc=0,65
ValorPISST=0.07
[COFINS002]
CST=01
vBC=50
pCOFINS=3
vCOFINS=1.5
[ISSQN002]
ValorBase=50
Aliquota=5
cNatOp=1
[Total]
ValorNota=1284.56
vBC=50
vTroco=0,44
[pag001]
vMP=1
[Pagto001]
cMP=03
vMP=1285
cAdmC=5
[DadosAdicionais]
Complemento=Volte sempre
[ObsFisco001]
xCampo=lei
xTexto=texto da lei
[ObsFisco002]
xCampo=
)";

TEST(CFeIni, VendaComNomesDeTagEChavesAntigas) {
  TCFe cfe;
  // This places the imported items at indexes 1 and 2, while their nItem still comes from the
  // section numbers 001 and 002.
  cfe.Det.New().nItem = 9;  // already held: the INI appends after it
  ASSERT_TRUE(cfe.LoadFromIni(kVenda));
  EXPECT_EQ(cfe.infCFe.versaoDadosEnt, C("0.08"));
  // The text has no cUF key: 35 comes from UF=SP in the issuer's section.
  EXPECT_EQ(cfe.ide.cUF, 35);
  EXPECT_EQ(cfe.ide.cNF, 123456);
  EXPECT_EQ(cfe.ide.numeroCaixa, 2);
  // The date and the time arrive in two keys and end up in the single value dhEmi.
  EXPECT_DOUBLE_EQ(cfe.ide.dhEmi, dfe::EncodeDateTime(2024, 6, 25, 14, 30, 5));
  EXPECT_EQ(cfe.Emit.xNome, "Mercado Boa Vista Ltda");
  EXPECT_EQ(cfe.Emit.cRegTrib, RTRegimeNormal);
  EXPECT_EQ(cfe.Emit.EnderEmit.xLgr, "Rua das Flores");
  EXPECT_EQ(cfe.Dest.CNPJCPF, "11144477735");

  ASSERT_EQ(cfe.Det.Count(), 3);
  const TDetCollectionItem& a = cfe.Det[1];
  EXPECT_EQ(a.nItem, 1);
  // The section holds both cProd and the older Codigo; the tag name wins.
  EXPECT_EQ(a.Prod.cProd, "7891000100103");
  EXPECT_EQ(a.Prod.xProd, "Café torrado");
  // Decimal commas are accepted, and 1.234,56 below is read with its thousands dot.
  EXPECT_DOUBLE_EQ(a.Prod.vUnCom, 12.505);
  EXPECT_EQ(a.Prod.vProd, C("1234.56"));
  EXPECT_TRUE(a.Prod.EhCombustivel);
  ASSERT_EQ(a.Prod.obsFiscoDet.Count(), 1);
  EXPECT_EQ(a.Prod.obsFiscoDet[0].xTextoDet, "ABC");
  EXPECT_EQ(a.Imposto.ICMS.CST, cst40);
  // The section gives no origin, so it falls back to national; likewise the missing CSOSN stays
  // empty.
  EXPECT_EQ(a.Imposto.ICMS.orig, oeNacional);
  EXPECT_EQ(a.Imposto.ICMS.CSOSN, csosnVazio);
  EXPECT_EQ(a.Imposto.PIS.CST, pis49);
  const TDetCollectionItem& b = cfe.Det[2];
  EXPECT_EQ(b.nItem, 2);
  EXPECT_EQ(b.Prod.cProd, "S01");
  EXPECT_EQ(b.Prod.xProd, "Instalacao");
  // Only 1 means fuel in this text: the first product has it and the second, with 2, is not fuel.
  EXPECT_FALSE(b.Prod.EhCombustivel);
  EXPECT_EQ(b.Imposto.ISSQN.vBC, C("50"));
  EXPECT_EQ(b.Imposto.ISSQN.vAliq, C("5"));
  EXPECT_EQ(b.Imposto.ISSQN.cNatOp, 1);
  // The key is absent, and the default is "yes".
  EXPECT_EQ(b.Imposto.ISSQN.indIncFisc, iiSim);
  EXPECT_EQ(b.Imposto.PISST.vBc, C("10"));
  EXPECT_EQ(b.Imposto.PISST.pPis, C("0.65"));
  // The older keys of this section are read with either decimal sign, 0,65 and 0.07.
  EXPECT_EQ(b.Imposto.PISST.vPIS, C("0.07"));
  EXPECT_EQ(b.Imposto.COFINS.CST, cof01);
  EXPECT_EQ(b.Imposto.COFINS.pCOFINS, C("3"));
  EXPECT_EQ(b.Imposto.COFINS.vCOFINS, C("1.5"));

  EXPECT_EQ(cfe.Total.vCFe, C("1284.56"));
  // The vBC of the Total section is the base of the services, not of the ICMS.
  EXPECT_EQ(cfe.Total.ISSQNtot.vBC, C("50"));
  // The payment's code is in Pagto001 only: the whole payment comes from there.
  ASSERT_EQ(cfe.Pagto.Count(), 1);
  EXPECT_EQ(cfe.Pagto[0].cMP, mpCartaodeCredito);
  EXPECT_EQ(cfe.Pagto[0].vMP, C("1285"));
  EXPECT_EQ(cfe.Pagto[0].cAdmC, 5);
  // The change is given in the Total section but is held with the payments.
  EXPECT_EQ(cfe.Pagto.vTroco, C("0.44"));
  EXPECT_EQ(cfe.InfAdic.infCpl, "Volte sempre");
  // From 0.08 the observations are the document's; an empty field ends the list.
  ASSERT_EQ(cfe.obsFisco.Count(), 1);
  EXPECT_EQ(cfe.obsFisco[0].xTexto, "texto da lei");
  EXPECT_EQ(cfe.InfAdic.obsFisco.Count(), 0);
}

// Below 0.08 the list belongs to InfAdic and the document's own stays empty. The keys Campo and
// Texto are the older names of xCampo and xTexto.
TEST(CFeIni, ObservacoesDa007FicamEmInfAdic) {
  TCFe cfe;
  ASSERT_TRUE(cfe.LoadFromIni("[infCFe]\nversao=0.07\n[ObsFisco001]\nCampo=c\nTexto=t\n"));
  ASSERT_EQ(cfe.InfAdic.obsFisco.Count(), 1);
  EXPECT_EQ(cfe.InfAdic.obsFisco[0].xTexto, "t");
  EXPECT_EQ(cfe.obsFisco.Count(), 0);
}

// Without an Identificacao section the ide fields keep their values, but the consumer and the
// totals are reset even though their sections are absent too. A consumer set before the import is
// therefore lost.
TEST(CFeIni, SemIdentificacaoGuardaAIdentificacaoMasNaoOConsumidorNemOsTotais) {
  TCFe cfe;
  cfe.ide.cUF = 35;
  cfe.ide.nCFe = 77;
  cfe.ide.SetdEmi(dfe::EncodeDate(2024, 6, 25));
  cfe.Dest.CNPJCPF = "11144477735";
  cfe.Total.vCFe = C("10");
  ASSERT_TRUE(cfe.LoadFromIni("[DadosAdicionais]\ninfCpl=x\n"));
  EXPECT_EQ(cfe.ide.cUF, 35);
  EXPECT_EQ(cfe.ide.nCFe, 77);
  EXPECT_DOUBLE_EQ(cfe.ide.dEmi(), dfe::EncodeDate(2024, 6, 25));
  EXPECT_TRUE(cfe.Dest.CNPJCPF.empty());
  EXPECT_EQ(cfe.Total.vCFe, Currency());
}

// The lines placed under the Identificacao section and the moment they should leave in dhEmi.
struct CasoMomento {
  const char* chaves;
  dfe::TDateTime esperado;
};
// The case as its test is named: the same name in every build.
void PrintTo(const CasoMomento& c, std::ostream* os) {
  // Line breaks become spaces so that the printed case stays on one line.
  for (const char* p = c.chaves; *p; ++p) *os << (*p == '\n' ? ' ' : *p);
}

class CFeIniMomento : public testing::TestWithParam<CasoMomento> {};

TEST_P(CFeIniMomento, DataEHoraDaEmissao) {
  TCFe cfe;
  // A known start of 1 January 2020 at 08:00 shows which half of the moment an import leaves
  // alone.
  cfe.ide.dhEmi = dfe::EncodeDateTime(2020, 1, 1, 8, 0, 0);
  ASSERT_TRUE(cfe.LoadFromIni(std::string("[Identificacao]\n") + GetParam().chaves));
  EXPECT_DOUBLE_EQ(cfe.ide.dhEmi, GetParam().esperado);
}

// A time inside dhEmi wins over hEmi, and dhEmi without a time sets midnight. A date given through
// Emissao replaces only the date, so the old 08:00 remains.
INSTANTIATE_TEST_SUITE_P(
    Formas, CFeIniMomento,
    testing::Values(CasoMomento{"dhEmi=25/06/2024 14:30:05\nhEmi=09:00", dfe::EncodeDateTime(2024, 6, 25, 14, 30, 5)},
                    CasoMomento{"dhEmi=2024-06-25", dfe::EncodeDateTime(2024, 6, 25, 0, 0, 0)},
                    CasoMomento{"dEmi=2024-06-25\nhEmi=14:30", dfe::EncodeDateTime(2024, 6, 25, 14, 30, 0)},
                    CasoMomento{"Emissao=25/06/2024", dfe::EncodeDateTime(2024, 6, 25, 8, 0, 0)},
                    // Unreadable texts leave the date and the time as they were.
                    CasoMomento{"dEmi=ontem\nhEmi=25:00", dfe::EncodeDateTime(2020, 1, 1, 8, 0, 0)}));

// A text that does not look like INI is taken for a file name, hence the "not found" message; XML
// and the empty text are refused as invalid INI. The number 5 must survive all three.
TEST(CFeIni, ErrosAoCarregarSobemAntesDeMudarOModelo) {
  TCFe cfe;
  cfe.ide.nCFe = 5;
  EXPECT_EQ(Erro([&] { cfe.LoadFromIni("nada por aqui"); }), "Arquivo: nada por aqui não encontrado.");
  EXPECT_EQ(Erro([&] { cfe.LoadFromIni("<CFe></CFe>"); }), "Texto INI informado não é válido.");
  EXPECT_EQ(Erro([&] { cfe.LoadFromIni(""); }), "Texto INI informado não é válido.");
  EXPECT_EQ(cfe.ide.nCFe, 5);

  const std::string arquivo = ssltest::PastaTemp() + "/venda.ini";
  ssltest::GravarArquivo(arquivo, "[Identificacao]\nnCFe=9\n");
  // The same call, now given a path, reads the file's content.
  ASSERT_TRUE(cfe.LoadFromIni(arquivo));
  EXPECT_EQ(cfe.ide.nCFe, 9);
}

// A value that cannot be read leaves nothing half-filled: the model is cleared and the cause logged.
TEST(CFeIni, ValorQueNaoSeLeLimpaOModeloEVaiAoLog) {
  TCFe cfe;
  cfe.ide.nCFe = 5;
  std::string log;
  // Keeps the last line logged; the flag passed by reference is left untouched.
  cfe.OnGerarLog = [&](const std::string& linha, bool&) { log = linha; };
  // Twenty nines are more than a Currency can hold. The error becomes a false result, not an
  // exception.
  EXPECT_FALSE(cfe.LoadFromIni("[Produto001]\ncProd=1\nvProd=99999999999999999999\n"));
  // The text never mentions the number, so the zero shows that the whole model was cleared and not
  // just the product that failed.
  EXPECT_EQ(cfe.ide.nCFe, 0);
  EXPECT_EQ(cfe.Det.Count(), 0);
  EXPECT_NE(log.find("[Produto001] vProd: 99999999999999999999"), std::string::npos) << log;
}

}  // namespace ini_teste
