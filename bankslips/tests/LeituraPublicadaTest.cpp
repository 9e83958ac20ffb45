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
#include "bankslips/tests/RetornosPublicados400.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
namespace pub = qv::boleto::teste::publicado;
namespace pub400 = qv::boleto::teste::publicado400;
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

// The two titles of the returns below: a title paid late with every amount of its own (charges, discount,
// rebate, IOF, other expenses and credits; 147,80 paid, 145,30 credited after the tariff of 2,50), and one paid
// at its face value.
std::vector<pub::TituloRetorno> TitulosPagos() {
  return {
      {"778812", "DC-5540", "1", Date(2025, 3, 10), Date(2025, 3, 12), Date(2025, 3, 13), 15000, 120, 300, 50, 10,
       14780, 14530, 70, 30, 250, "12345678909", "JOAO DA SILVA"},
      {"778813", "DC-5541", "2", Date(2025, 3, 10), Date(2025, 3, 12), Date(2025, 3, 13), 15000, 0, 0, 0, 0, 15000,
       14750, 0, 0, 250, "98765432100", "MARIA SOUZA"},
  };
}

// A CNAB 240 return of `titulos` built from FEBRABAN's segments (the bank's declared departures taken) for the
// component's bank, read by it and checked field by field: the findings, one a field, the test's message
// first. Nullopt when the bank does not read CNAB 240 returns.
std::optional<std::vector<std::string>> LeRetornoPublicado240(TMotorBoleto& boletos,
                                                             const std::vector<pub::TituloRetorno>& titulos) {
  const TCedente& c = boletos.Cedente();
  TBancoClass& banco = boletos.Banco().BancoClass();
  const auto largura = static_cast<std::size_t>(boletos.Banco().TamanhoAgencia());
  const std::string agencia = qv::text::SoDigitos(c.Agencia());
  // The file of the bank's number, or of its correspondent's where the bank reads those.
  for (const int numero : {banco.Numero, banco.NumeroCorrespondente}) {
    const pub::CedenteRetorno cedente{std::to_string(numero + 1000).substr(1), "BANCO", "11222333000181",
                                      agencia.size() > largura ? agencia.substr(agencia.size() - largura) : agencia,
                                      c.AgenciaDigito, qv::text::SoDigitos(c.Conta()), c.ContaDigito,
                                      "EMPRESA TESTE LTDA", qv::text::SoDigitos(c.Convenio)};
    std::string arquivo;
    for (const std::string& r : pub::Retorno240(cedente, titulos, Date(2025, 3, 13), banco.DesviosLeiaute))
      arquivo += r + "\r\n";
    boletos.LeCedenteRetorno = true;
    try {
      boletos.LerRetorno(arquivo);
      break;
    } catch (const EBoletoException& e) {
      const std::string erro = e.what();
      if (teste::RecusaDoLeiaute(erro) || (!banco.MensagemRetornoRecusado.empty() && erro == banco.MensagemRetornoRecusado))
        return std::nullopt;
      if (numero == banco.Numero && banco.NumeroCorrespondente != 0 && erro.find("não é um arquivo de retorno") != std::string::npos)
        continue;
      return std::vector<std::string>{"o retorno foi recusado: " + erro};
    }
  }
  std::vector<std::string> achados;
  const auto& lidos = boletos.ListadeBoletos();
  if (lidos.size() != titulos.size())
    return std::vector<std::string>{std::to_string(lidos.size()) + " títulos lidos de " +
                                    std::to_string(titulos.size())};
  for (std::size_t i = 0; i < titulos.size(); ++i) {
    for (const std::string& a : pub::ConfereRetorno240(titulos[i], *lidos[i], banco.DesviosLeiaute))
      achados.push_back("título " + std::to_string(i + 1) + ": " + a);
    if (lidos[i]->OcorrenciaOriginal.Tipo != TTipoOcorrencia::toRetornoLiquidado)
      achados.push_back("título " + std::to_string(i + 1) + ": movimento 06 (C044 \"Liquidação\") não lido como liquidação");
  }
  return achados;
}

// A CNAB 400 return of one paid title built from the bank's published detail (RetornosPublicados400.h) for the
// component's bank, read by it and checked field by field: the findings. Nullopt when the bank reads no CNAB 400
// returns.
std::optional<std::vector<std::string>> LeRetornoPublicado400(TMotorBoleto& boletos, const pub400::Leiaute& l) {
  TBancoClass& banco = boletos.Banco().BancoClass();
  std::string header(400, ' ');
  const int numero = l.bancoNoHeader ? l.bancoNoHeader : banco.NumeroRetorno400 ? banco.NumeroRetorno400 : banco.Numero;
  header.replace(0, 19, "02RETORNO01COBRANCA");
  header.replace(76, 3, std::to_string(numero + 1000).substr(1));
  header.replace(94, 6, "130325");
  header.replace(394, 6, "000001");
  for (const pub400::Coluna& c : l.header)
    header.replace(static_cast<std::size_t>(c.de - 1), c.texto.size(), c.texto);
  const std::string detalhe = pub400::Detalhe(l, 2);
  std::string trailer(400, ' ');
  trailer.replace(0, 1, "9");
  trailer.replace(394, 6, "000003");
  boletos.LeCedenteRetorno = true;
  try {
    boletos.LerRetorno(header + "\r\n" + detalhe + "\r\n" + trailer + "\r\n");
  } catch (const EBoletoException& e) {
    const std::string erro = e.what();
    if (teste::RecusaDoLeiaute(erro) || (!banco.MensagemRetornoRecusado.empty() && erro == banco.MensagemRetornoRecusado))
      return std::nullopt;
    return std::vector<std::string>{"o retorno foi recusado: " + erro};
  }
  if (boletos.ListadeBoletos().size() != 1)
    return std::vector<std::string>{std::to_string(boletos.ListadeBoletos().size()) + " títulos lidos de 1"};
  return pub400::Confere(l, detalhe, *boletos.ListadeBoletos()[0]);
}

// Every bank that reads CNAB 400 returns reads a paid title's detail built from its own published layout, each
// field of it (own number, document, dates, face value, tariff, other expenses, IOF, rebate, discount, amount
// paid and received, interest, other credits) with a value of its own and every other column nines: each comes
// back from its columns, and nothing comes from columns the layout gives nothing in. A bank whose layout is not
// written down fails.
TEST(LeituraPublicadaTest, EveryBankReadsBackACnab400ReturnBuiltFromItsPublishedLayout) {
  int bancos = 0;
  std::set<std::string> vistos;
  for (const auto& linha : FabricaBancos()) {
    if (!linha.criar || linha.tipo == TTipoCobranca::cobNenhum || !vistos.insert(linha.classe).second) continue;
    const std::string nome = std::string(linha.classe) + " 400";
    TMotorBoleto boletos;
    teste::PreparaBanco(boletos, linha.tipo);
    const pub400::Leiaute* l = pub400::LeiauteDe(linha.classe);
    if (!l) {
      if (boletos.Banco().BancoClass().LayoutsRecusados.retorno400) continue;
      ADD_FAILURE() << nome << ": o leiaute de retorno publicado do banco não está escrito";
      continue;
    }
    const auto achados = LeRetornoPublicado400(boletos, *l);
    if (!achados) {
      ADD_FAILURE() << nome << ": o banco recusa o retorno CNAB 400 que o seu leiaute publicado descreve";
      continue;
    }
    ++bancos;
    for (const std::string& a : *achados) ADD_FAILURE() << nome << " (" << l->fonte << "): " << a;
  }
  std::cout << "retornos CNAB 400 lidos pela leitura publicada: " << bancos << " bancos\n";
  EXPECT_GT(bancos, 40);
}

// The same for a CNAB 400 reader: planted in Bradesco's detail, the amount received read from the discount's
// columns (241-253) and the tariff not read; the reading by the published layout names both fields.
TEST(LeituraPublicadaTest, APlantedWrongCnab400ReturnColumnFailsTheReading) {
  TMotorBoleto boletos;
  teste::PreparaBanco(boletos, TTipoCobranca::cobBradesco);
  TBancoClass& banco = boletos.Banco().BancoClass();
  const pub400::Leiaute& l = *pub400::LeiauteDe("TBancoBradesco");
  const auto certo = LeRetornoPublicado400(boletos, l);
  ASSERT_TRUE(certo);
  EXPECT_TRUE(certo->empty()) << certo->front();
  std::vector<TColunaRetorno400> colunas(banco.ColunasRetorno400.begin(), banco.ColunasRetorno400.end());
  bool plantado = false;
  for (TColunaRetorno400& c : colunas)
    if (c.campo == TCampoRetorno400::ValorRecebido) c.de = 241, c.ate = 253, plantado = true;
  std::erase_if(colunas, [](const TColunaRetorno400& c) { return c.campo == TCampoRetorno400::ValorDespesaCobranca; });
  ASSERT_TRUE(plantado) << "Bradesco's detail reads the amount received";
  banco.ColunasRetorno400 = colunas;
  const auto errado = LeRetornoPublicado400(boletos, l);
  ASSERT_TRUE(errado);
  std::string achados;
  for (const std::string& a : *errado) achados += a + "\n";
  std::cout << "coluna de retorno CNAB 400 plantada: " << errado->size() << " achados\n" << achados;
  EXPECT_NE(achados.find("ValorRecebido (254-266): lido "), std::string::npos) << achados;
  EXPECT_NE(achados.find("ValorDespesaCobranca (tarifa) (176-188): lido 0,00"), std::string::npos) << achados;
}

// Every bank that reads CNAB 240 returns reads one built from FEBRABAN's segments T and U (its table's
// declared departures taken): two paid titles, each field in its published columns, and each comes back whole,
// the amount the payer paid (U 078-092) and the net the bank credits (U 093-107) each in its own field.
TEST(LeituraPublicadaTest, EveryBankReadsBackAReturnBuiltFromThePublishedLayout) {
  int bancos = 0, titulosLidos = 0;
  const std::vector<pub::TituloRetorno> titulos = TitulosPagos();
  std::set<std::string> vistos;
  for (const auto& linha : FabricaBancos()) {
    if (!linha.criar || linha.tipo == TTipoCobranca::cobNenhum || !vistos.insert(linha.classe).second) continue;
    const std::string nome = std::string(linha.classe) + " 240";
    SCOPED_TRACE(nome);
    TMotorBoleto boletos;
    teste::PreparaBanco(boletos, linha.tipo);
    const auto achados = LeRetornoPublicado240(boletos, titulos);
    if (!achados) continue;
    ++bancos;
    titulosLidos += static_cast<int>(titulos.size());
    for (const std::string& a : *achados) ADD_FAILURE() << nome << ": " << a;
  }
  std::cout << "retornos lidos pela leitura publicada: " << bancos << " bancos, " << titulosLidos << " títulos\n";
  EXPECT_GT(bancos, 30);
}

// A wrong return table is what a reader's own tests, built from the same table, cannot see: planted in
// Sicoob's segment U, the amount paid (078-092) read as the amount credited, as the cooperatives' readers
// took it; the reading by the published layout names both fields.
TEST(LeituraPublicadaTest, APlantedWrongReturnColumnFailsTheReading) {
  TMotorBoleto boletos;
  teste::PreparaBanco(boletos, TTipoCobranca::cobBancoob);
  TBancoClass& banco = boletos.Banco().BancoClass();
  const auto certo = LeRetornoPublicado240(boletos, TitulosPagos());
  ASSERT_TRUE(certo);
  EXPECT_TRUE(certo->empty()) << certo->front();
  std::vector<TColunaRetorno400> u(banco.ColunasSegmentoU240.begin(), banco.ColunasSegmentoU240.end());
  bool plantado = false;
  for (TColunaRetorno400& c : u)
    if (c.de == 78 && c.campo == TCampoRetorno400::ValorPago) c.campo = TCampoRetorno400::ValorRecebido, plantado = true;
  std::erase_if(u, [](const TColunaRetorno400& c) { return c.de == 93; });
  ASSERT_TRUE(plantado) << "Sicoob's segment U reads the amount paid at 78-92";
  banco.ColunasSegmentoU240 = u;
  const auto errado = LeRetornoPublicado240(boletos, TitulosPagos());
  ASSERT_TRUE(errado);
  std::string achados;
  for (const std::string& a : *errado) achados += a + "\n";
  std::cout << "coluna de retorno plantada: " << errado->size() << " achados\n" << achados;
  EXPECT_NE(achados.find("título 1: Valor Pago pelo Pagador (U 78-92): lido 0,00, o retorno traz 147,80"),
            std::string::npos) << achados;
  EXPECT_NE(achados.find("título 1: Valor Líquido a ser Creditado (U 93-107): lido 147,80, o retorno traz 145,30"),
            std::string::npos) << achados;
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
