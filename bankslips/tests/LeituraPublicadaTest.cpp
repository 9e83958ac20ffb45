// Every remittance every bank the factory builds writes, CNAB 240 and 400, read a second time by the published
// layouts (LeituraPublicada.h), independently of the tables the writers and their checker read: each field of
// the title in the columns FEBRABAN's CNAB 240 gives it (or the bank's manual, where the bank's table declares a
// departure with its section), the trailers' counts recomputed from the records, every CNAB 400 record in the
// frame and 400 columns wide unless the bank's manual says otherwise.
#include "bankslips/MotorBoleto.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/LeiautesTeste.h"
#include "bankslips/tests/LeituraPublicada.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
namespace pub = qv::boleto::teste::publicado;
using qv::data::Currency;
using qv::data::Date;

// The sweeps' titles: two alike but for the fine, the first with none, the second with 2 % (a segment R where
// the layout writes one for a fine: a lot whose first title goes without it); the payer a person, the guarantor
// a company, an NF-e key on the first.
void Titulos(TMotorBoleto& boletos, TTipoCobranca tipo, bool chave = true) {
  boletos.LimparTitulos();
  for (int i = 0; i < 2; ++i) {
    TTitulo& t = boletos.CriarTituloNaLista();
    t.SetCarteira("17");
    if (tipo == TTipoCobranca::cobBancoSofisaItau) t.SetCarteira("109");
    if (tipo == TTipoCobranca::cobBancoSofisaSantander) t.SetCarteira("101");
    if (tipo == TTipoCobranca::cobHSBC) t.SetCarteira("CSB");
    if (tipo == TTipoCobranca::cobBicBanco) t.SetCarteira("09");
    if (tipo == TTipoCobranca::cobCaixaEconomica || tipo == TTipoCobranca::cobCaixaSicob)
      t.SetCarteira(tipo == TTipoCobranca::cobCaixaSicob ? "SR" : "RG");
    t.SetNossoNumero(std::to_string(i + 1));
    t.SeuNumero = "77881" + std::to_string(i + 2);
    t.NumeroDocumento = "DC-554" + std::to_string(i);
    t.SetVencimento(Date(2025, 3, 10));
    t.DataDocumento = Date(2025, 2, 20);
    t.SetValorDocumento(Currency::FromInt(150));
    t.EspecieDoc = "DM";
    t.PercentualMulta = i == 1 ? 2 : 0;
    teste::PagadorTeste(t.Sacado);
    t.Sacado.NomeSacado = "Conceição Ávila Müller";
    t.Sacado.UF = "SP";
    t.Sacado.Cidade = "São Paulo";
    TSacadoAvalista& a = t.Sacado.SacadoAvalista;
    a.NomeAvalista = "Irmãos Ávila Ltda";
    a.Pessoa = TPessoaBoleto::pJuridica;
    a.CNPJCPF = "11444777000161";
    if (chave && i == 0) t.CriarNFeNaLista().ChaveNFe = std::string(44, '1');
  }
}

// What the titles put in the file, as the published layouts write it.
pub::Esperado Esperado(const std::vector<std::string>& registros, bool chave = true) {
  pub::Esperado e;
  // Each record carries the bank's number (or its correspondent's) at 1-3 in CNAB 240, at 077-079 in the CNAB
  // 400 header: the reading checks that every record gives the same.
  e.banco = registros.empty() || registros[0].size() < 79 ? std::string()
            : registros[0].size() == 240                  ? registros[0].substr(0, 3)
                                                          : registros[0].substr(76, 3);
  e.cnpjCedente = "11222333000181";
  e.seusNumeros = {"778812", "778813"};
  e.vencimento = Date(2025, 3, 10);
  e.emissao = Date(2025, 2, 20);
  e.valorCentavos = 15000;
  e.pagadorDocumento = "12345678909";
  e.pagadorNome = "CONCEICAO AVILA MULLER";
  e.pagadorCep = "01310100";
  e.pagadorUf = "SP";
  e.avalistaDocumento = "11444777000161";
  e.avalistaNome = "IRMAOS AVILA LTDA";
  e.multas = {0, 200};
  e.titulos = 2;
  if (chave) e.chaveNFe = std::string(44, '1');
  return e;
}

// The remittance of the component's titles in `layout`, split into its records; empty on the layout's refusal.
std::vector<std::string> Arquivo(TMotorBoleto& boletos, TLayoutRemessa layout, std::string& erro) {
  boletos.LayoutRemessa = layout;
  std::ostringstream bytes;
  try {
    boletos.GerarRemessaStream(1, bytes);
  } catch (const EBoletoException& e) {
    erro = e.what();
    return {};
  }
  return teste::Registros(bytes.str());
}

pub::Leitura Le(TMotorBoleto& boletos, TLayoutRemessa layout, const std::vector<std::string>& registros,
                const pub::Esperado& e) {
  const auto desvios = boletos.Banco().BancoClass().DesviosLeiaute;
  return layout == TLayoutRemessa::c240 ? pub::Le240(registros, e, desvios) : pub::Le400(registros, e, desvios);
}

TEST(LeituraPublicadaTest, EveryRemittanceReadsBackByThePublishedLayouts) {
  int leiautes = 0, registros = 0, campos = 0, achados = 0, desvios = 0;
  std::set<std::string> comDesvios;
  teste::CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    const std::string nome = std::string(linha.classe) + (layout == TLayoutRemessa::c400 ? " 400" : " 240");
    SCOPED_TRACE(nome);
    Titulos(boletos, linha.tipo);
    std::string erro;
    const std::vector<std::string> arquivo = Arquivo(boletos, layout, erro);
    if (!erro.empty()) {
      EXPECT_TRUE(teste::RecusaDoLeiaute(erro)) << erro;
      return;
    }
    ++leiautes;
    const pub::Leitura l = Le(boletos, layout, arquivo, Esperado(arquivo));
    registros += l.registros;
    campos += l.campos;
    for (const TDesvioLeiaute& d : boletos.Banco().BancoClass().DesviosLeiaute) {
      if (d.layout != (layout == TLayoutRemessa::c400 ? 400 : 240)) continue;
      ++desvios;
      comDesvios.insert(nome);
      EXPECT_FALSE(d.secao.empty()) << d.campo << ": a departure names its manual's section";
    }
    for (const std::string& a : l.achados) ADD_FAILURE() << nome << ": " << a;
    achados += static_cast<int>(l.achados.size());
  });
  std::cout << "leitura publicada: leiautes " << leiautes << ", registros " << registros << ", campos " << campos
            << ", desvios declarados " << desvios << " (em " << comDesvios.size() << " leiautes), achados " << achados
            << "\n";
  EXPECT_GT(leiautes, 70);
}

// Every bank whose CNAB 240 remittance the program writes reads back a return built from FEBRABAN's segments T and
// U (its table's declared departures taken): two paid titles, each field in its published columns, and each
// comes back with its seu número, document, due date, face value, charges, amount paid and dates.
TEST(LeituraPublicadaTest, EveryBankReadsBackAReturnBuiltFromThePublishedLayout) {
  int bancos = 0, titulosLidos = 0;
  const std::vector<pub::TituloRetorno> titulos = {
      {"778812", "DC-5540", "1", Date(2025, 3, 10), Date(2025, 3, 12), Date(2025, 3, 13), 15000, 120, 300, 50, 10,
       14780, 250},
      {"778813", "DC-5541", "2", Date(2025, 3, 10), Date(2025, 3, 12), Date(2025, 3, 13), 15000, 0, 0, 0, 0, 15000, 250},
  };
  teste::CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    if (layout != TLayoutRemessa::c240) return;
    const std::string nome = std::string(linha.classe) + " 240";
    SCOPED_TRACE(nome);
    Titulos(boletos, linha.tipo);
    std::string erro;
    const std::vector<std::string> remessa = Arquivo(boletos, layout, erro);
    if (!erro.empty()) return;
    ++bancos;
    const TCedente& c = boletos.Cedente();
    const std::string banco = remessa.at(0).substr(0, 3);
    // The beneficiary's agency by the bank's width of it.
    const std::string agencia = qv::text::SoDigitos(c.Agencia());
    const auto largura = static_cast<std::size_t>(boletos.Banco().TamanhoAgencia());
    const pub::CedenteRetorno cedente{banco, "BANCO", "11222333000181",
                                      agencia.size() > largura ? agencia.substr(agencia.size() - largura) : agencia,
                                      c.AgenciaDigito, qv::text::SoDigitos(c.Conta()), c.ContaDigito,
                                      "EMPRESA TESTE LTDA", qv::text::SoDigitos(c.Convenio)};
    const auto desvios = boletos.Banco().BancoClass().DesviosLeiaute;
    const auto tem = [&](char registro, std::string_view campo) { return pub::TemCampo(registro, campo, 240, desvios); };
    std::string arquivo;
    for (const std::string& r : pub::Retorno240(cedente, titulos, Date(2025, 3, 13), desvios)) arquivo += r + "\r\n";
    boletos.LeCedenteRetorno = true;
    try {
      boletos.LerRetorno(arquivo);
    } catch (const EBoletoException& e) {
      ADD_FAILURE() << nome << ": " << e.what();
      return;
    }
    const auto& lidos = boletos.ListadeBoletos();
    ASSERT_EQ(lidos.size(), titulos.size()) << nome;
    for (std::size_t i = 0; i < titulos.size(); ++i) {
      const pub::TituloRetorno& t = titulos[i];
      const TTitulo& l = *lidos[i];
      const auto reais = [](std::int64_t centavos) { return Currency::FromDouble(static_cast<double>(centavos) / 100); };
      ++titulosLidos;
      EXPECT_EQ(qv::text::Apara(l.SeuNumero), t.seuNumero) << nome << " seu número (T 106-130)";
      if (tem('T', "Número do Documento de Cobrança"))
        EXPECT_EQ(qv::text::Apara(l.NumeroDocumento), t.documento) << nome << " número do documento (T 59-73)";
      EXPECT_EQ(l.Vencimento(), t.vencimento) << nome << " vencimento (T 74-81)";
      EXPECT_EQ(l.ValorDocumento(), reais(t.valor)) << nome << " valor nominal (T 82-96)";
      EXPECT_EQ(l.ValorDespesaCobranca, reais(t.tarifa)) << nome << " tarifa (T 199-213)";
      EXPECT_DOUBLE_EQ(l.ValorMoraJuros, static_cast<double>(t.juros) / 100) << nome << " juros (U 18-32)";
      EXPECT_EQ(l.ValorDesconto, reais(t.desconto)) << nome << " desconto (U 33-47)";
      EXPECT_EQ(l.ValorAbatimento, reais(t.abatimento)) << nome << " abatimento (U 48-62)";
      EXPECT_EQ(l.ValorRecebido, reais(t.pago)) << nome << " valor pago (U 78-92, líquido 93-107)";
      EXPECT_EQ(l.DataOcorrencia, t.ocorrencia) << nome << " data da ocorrência (U 138-145)";
      EXPECT_EQ(l.DataCredito, t.credito) << nome << " data do crédito (U 146-153)";
      EXPECT_EQ(l.OcorrenciaOriginal.Tipo, TTipoOcorrencia::toRetornoLiquidado) << nome << " movimento 06";
    }
  });
  std::cout << "retornos lidos pela leitura publicada: " << bancos << " bancos, " << titulosLidos << " títulos\n";
  EXPECT_GT(bancos, 25);
}

// A wrong table is what the writers' own checker cannot see: planted in Sicoob's segment P, the due date and the
// issue date swap their columns (both eight digits of a date, so every field still tiles and fits), the
// remittance is written and passes the writer's conferral, and the second reading finds both dates out of their
// place by FEBRABAN's layout (78-85 and 110-117).
TEST(LeituraPublicadaTest, APlantedWrongPositionInABanksTableFailsTheReading) {
  TMotorBoleto boletos;
  teste::PreparaBanco(boletos, TTipoCobranca::cobBancoob);
  TBancoClass& banco = boletos.Banco().BancoClass();
  std::vector<std::vector<TColunaDetalhe400>> colunas;
  std::vector<TSegmento240> segmentos;
  for (const TSegmento240& s : banco.SegmentosRemessa240) colunas.emplace_back(s.colunas.begin(), s.colunas.end());
  bool plantado = false;
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    if (banco.SegmentosRemessa240[i].letra != 'P') continue;
    for (TColunaDetalhe400& c : colunas[i]) {
      if (c.de == 78 && c.dado == TDadoDetalhe400::Vencimento) c.dado = TDadoDetalhe400::DataDocumento, plantado = true;
      else if (c.de == 110 && c.dado == TDadoDetalhe400::DataDocumento) c.dado = TDadoDetalhe400::Vencimento;
    }
  }
  ASSERT_TRUE(plantado) << "Sicoob's segment P writes the due date at 78-85";
  for (std::size_t i = 0; i < colunas.size(); ++i) {
    TSegmento240 s = banco.SegmentosRemessa240[i];
    s.colunas = colunas[i];
    segmentos.push_back(s);
  }
  // Right, the table reads back clean; planted, the writer still writes and confers the file.
  Titulos(boletos, TTipoCobranca::cobBancoob);
  std::string erro;
  const std::vector<std::string> certo = Arquivo(boletos, TLayoutRemessa::c240, erro);
  ASSERT_TRUE(erro.empty()) << erro;
  EXPECT_TRUE(Le(boletos, TLayoutRemessa::c240, certo, Esperado(certo)).achados.empty());
  banco.SegmentosRemessa240 = segmentos;
  const std::vector<std::string> errado = Arquivo(boletos, TLayoutRemessa::c240, erro);
  ASSERT_TRUE(erro.empty()) << erro;
  EXPECT_EQ(boletos.ConferenciaRemessa().registros.size(), errado.size());
  const pub::Leitura l = Le(boletos, TLayoutRemessa::c240, errado, Esperado(errado));
  std::string achados;
  for (const std::string& a : l.achados) achados += a + "\n";
  std::cout << "posição plantada: " << l.achados.size() << " achados\n" << achados;
  EXPECT_NE(achados.find("Data de Vencimento do Título (78-85) = \"20022025\""), std::string::npos) << achados;
  EXPECT_NE(achados.find("Data da Emissão do Título (110-117) = \"10032025\""), std::string::npos) << achados;
}

}  // namespace
