// Every choice the account window offers is one its bank takes: for every bank the factory builds, in each layout
// it writes, each code of each list the account's slip settings offer (the bank's own table, RegrasConta) fills a
// title the way a generation does (PreencherTituloConta), is stored and read back as the remittance reads stored
// slips (the interest code through the title's setter, which refuses a code the bank does not take), and writes a
// remittance that the published layouts read back (LeituraPublicada.h): in CNAB 240 the interest's code at 118 is
// FEBRABAN's C023 for what the setting charges (1 an amount a day, 3 none), unless the bank's manual departs.
#include "bankslips/MotorBoleto.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/RegrasConta.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/LeiautesTeste.h"
#include "bankslips/tests/LeituraPublicada.h"
#include "platform/data/DateTime.h"
#include "platform/text/Inteiro.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
namespace pub = qv::boleto::teste::publicado;
using qv::data::Currency;
using qv::data::Date;

// The settings a case starts from: an amount a day of 1.50, a fine of 2 %, a discount of 5.00, as an account
// whose lists were all left at their first entry.
TContaTitulo ContaDaOpcao(bool layout240) {
  TContaTitulo c;
  c.juros = *Currency::Parse("1.50");
  c.desconto = *Currency::Parse("5.00");
  c.diasDesconto = 5;
  c.diasProtesto = 5;
  c.parcelas = 1;
  c.parcela = 1;
  c.layout240 = layout240;
  return c;
}

// One title of 150.00 due on 10/03/2025, as a generation fills it before the account's rules.
TTitulo& TituloDaConta(TMotorBoleto& boletos, TTipoCobranca tipo) {
  TTitulo& t = teste::TituloCompleto(boletos, tipo);
  t.SeuNumero = "778812";
  t.NumeroDocumento = "1001";
  t.DataDocumento = Date(2025, 2, 20);
  t.DataProcessamento = Date(2025, 2, 20);
  t.SetValorDocumento(Currency::FromInt(150));
  t.EspecieDoc = "DM";
  t.PercentualMulta = 0;
  t.Mensagem.clear();
  t.OcorrenciaOriginal.Tipo = TTipoOcorrencia::toRemessaRegistrar;
  teste::PagadorTeste(t.Sacado);
  t.Sacado.UF = "SP";
  t.Sacado.SacadoAvalista = {};
  return t;
}

pub::Esperado EsperadoDaConta(const std::vector<std::string>& registros, char codigoMora) {
  pub::Esperado e;
  e.banco = registros.empty() || registros[0].size() < 79 ? std::string()
            : registros[0].size() == 240                  ? registros[0].substr(0, 3)
                                                          : registros[0].substr(76, 3);
  e.cnpjCedente = "11222333000181";
  e.seusNumeros = {"778812"};
  e.vencimento = Date(2025, 3, 10);
  e.emissao = Date(2025, 2, 20);
  e.valorCentavos = 15000;
  e.pagadorDocumento = "12345678909";
  e.pagadorNome = "JOAO DA SILVA";
  e.pagadorCep = "01310100";
  e.pagadorUf = "SP";
  e.multas = {0};
  e.chaveNFe = std::string(44, '1');
  e.codigoMora = codigoMora;
  return e;
}

// Which list of the settings a code came from, as the window names it.
struct Lista {
  const char* nome;
  const TCodigosConta TRegrasConta::*codigos;
};
constexpr Lista kListas[] = {{"Tipo Mora", &TRegrasConta::mora},          {"Tipo Multa", &TRegrasConta::multa},
                             {"Tipo Desconto", &TRegrasConta::desconto},  {"Tipo Carteira", &TRegrasConta::carteira},
                             {"Tipo Cobrança", &TRegrasConta::cobranca}};

struct Contagem {
  int leiautes = 0, opcoes = 0, remessas = 0, recusas = 0, achados = 0, moras240 = 0;
};

// One offered code of list `lista` on a title of `boletos`' bank: filled, stored, read back and written.
// Returns the failures, each naming the bank, layout, list and option.
std::vector<std::string> Experimenta(TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, bool layout240,
                                     const Lista& lista, const std::pair<std::string, std::string>& opcao,
                                     Contagem& n) {
  std::vector<std::string> falhas;
  const std::string onde = std::string(linha.classe) + (layout240 ? " 240 " : " 400 ") + lista.nome + " " +
                           opcao.first + " (" + opcao.second + ")";
  TBancoClass& banco = boletos.Banco().BancoClass();
  TContaTitulo c = ContaDaOpcao(layout240);
  const auto codigo = qv::text::LeInteiro<std::int64_t>(opcao.first);
  const std::string nome(lista.nome);
  if (nome == "Tipo Mora") c.codigoMora = codigo;
  if (nome == "Tipo Multa") c.codigoMulta = codigo;
  if (nome == "Tipo Desconto") c.codigoDesconto = codigo;
  TCedente& cedente = boletos.Cedente();
  const auto tipoCarteira = cedente.TipoCarteira;
  const auto caracTitulo = cedente.CaracTitulo;
  if (nome == "Tipo Carteira") cedente.TipoCarteira = static_cast<TTipoCarteira>(codigo.value_or(0));
  if (nome == "Tipo Cobrança") cedente.CaracTitulo = static_cast<TCaracTitulo>(codigo.value_or(0));
  struct Restaura {
    TCedente& c;
    TTipoCarteira t;
    TCaracTitulo r;
    ~Restaura() { c.TipoCarteira = t, c.CaracTitulo = r; }
  } restaura{cedente, tipoCarteira, caracTitulo};
  ++n.opcoes;
  TTitulo& t = TituloDaConta(boletos, linha.tipo);
  try {
    banco.PreencherTituloConta(t, c);
    // The slip is stored with its interest code as a number, and the remittance of stored slips sets it again.
    TTitulo relido(boletos);
    relido.SetCodigoMora(std::to_string(qv::text::LeInteiro<std::int64_t>(t.CodigoMora()).value_or(0)));
  } catch (const std::exception& e) {
    ++n.recusas;
    falhas.push_back(onde + ": recusado ao gerar o boleto: " + e.what());
    return falhas;
  }
  // What the setting charges, by FEBRABAN's codes: an amount a day, or none.
  const char mora = t.ValorMoraJuros > 0 ? '1' : '3';
  boletos.LayoutRemessa = layout240 ? TLayoutRemessa::c240 : TLayoutRemessa::c400;
  std::ostringstream bytes;
  try {
    boletos.GerarRemessaStream(1, bytes);
  } catch (const EBoletoException& e) {
    if (teste::RecusaDoLeiaute(e.what())) return falhas;
    ++n.recusas;
    falhas.push_back(onde + ": recusado na remessa: " + e.what());
    return falhas;
  }
  ++n.remessas;
  const std::vector<std::string> registros = teste::Registros(bytes.str());
  const auto desvios = banco.DesviosLeiaute;
  pub::Esperado e = EsperadoDaConta(registros, layout240 && nome == "Tipo Mora" ? mora : 0);
  if (e.codigoMora && pub::TemCampo('P', "Código do Juros de Mora", 240, desvios)) ++n.moras240;
  const pub::Leitura l = layout240 ? pub::Le240(registros, e, desvios) : pub::Le400(registros, e, desvios);
  for (const std::string& a : l.achados) falhas.push_back(onde + ": " + a);
  n.achados += static_cast<int>(l.achados.size());
  return falhas;
}

TEST(OpcoesContaTest, EveryOptionTheAccountWindowOffersIsOneItsBankTakes) {
  Contagem n;
  std::map<std::string, int> porLista;
  teste::CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    const bool layout240 = layout == TLayoutRemessa::c240;
    // A layout the bank does not write offers nothing to sweep.
    TituloDaConta(boletos, linha.tipo);
    boletos.LayoutRemessa = layout;
    std::ostringstream prova;
    try {
      boletos.GerarRemessaStream(1, prova);
    } catch (const EBoletoException& e) {
      if (teste::RecusaDoLeiaute(e.what())) return;
    }
    ++n.leiautes;
    const TRegrasConta& regras = boletos.Banco().BancoClass().RegrasConta(layout240);
    for (const Lista& lista : kListas)
      for (const auto& opcao : regras.*lista.codigos) {
        ++porLista[lista.nome];
        for (const std::string& f : Experimenta(boletos, linha, layout240, lista, opcao, n)) ADD_FAILURE() << f;
      }
  });
  std::cout << "opções da conta: " << n.leiautes << " leiautes, " << n.opcoes << " opções (";
  for (const auto& [lista, q] : porLista) std::cout << lista << " " << q << "; ";
  std::cout << "), " << n.remessas << " remessas lidas pela leitura publicada, " << n.moras240
            << " códigos de mora CNAB 240 conferidos, " << n.recusas << " recusas, " << n.achados << " achados\n";
  EXPECT_GT(n.leiautes, 70);
  EXPECT_GT(n.moras240, 100);
}

// Banco do Brasil with "Tipo Mora" ISENTO: the slip is accepted, writes FEBRABAN's 3 at 118 of segment P, and a
// code the bank does not take, planted in its place, is refused by the title.
TEST(OpcoesContaTest, BancoDoBrasilTakesIsentoAndRefusesAPlantedWrongCode) {
  TMotorBoleto boletos;
  teste::PreparaBanco(boletos, TTipoCobranca::cobBancoDoBrasil);
  TBancoClass& banco = boletos.Banco().BancoClass();
  const TRegrasConta& regras = banco.RegrasConta(true);
  std::string isento;
  for (const auto& [codigo, descricao] : regras.mora)
    if (descricao == "ISENTO") isento = codigo;
  ASSERT_FALSE(isento.empty()) << "the account window offers ISENTO";
  TTitulo& t = TituloDaConta(boletos, TTipoCobranca::cobBancoDoBrasil);
  TContaTitulo c = ContaDaOpcao(true);
  c.codigoMora = std::stoll(isento);
  ASSERT_NO_THROW(banco.PreencherTituloConta(t, c));
  EXPECT_EQ(t.ValorMoraJuros, 0);
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  std::ostringstream bytes;
  boletos.GerarRemessaStream(1, bytes);
  const auto registros = teste::Registros(bytes.str());
  std::string p;
  for (const auto& r : registros)
    if (r.size() > 13 && r[7] == '3' && r[13] == 'P') p = r;
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.substr(117, 1), "3") << "FEBRABAN C023: 3 = isento";
  const pub::Leitura l = pub::Le240(registros, EsperadoDaConta(registros, '3'), banco.DesviosLeiaute);
  for (const auto& a : l.achados) ADD_FAILURE() << a;

  // Planted: the code the settings used to send for ISENTO, which Banco do Brasil's list (1, 2, 3) lacks.
  const std::string antes = banco.CodigoMoraIsento;
  banco.CodigoMoraIsento = "0";
  TTitulo& plantado = TituloDaConta(boletos, TTipoCobranca::cobBancoDoBrasil);
  EXPECT_EQ(teste::Erro([&] { banco.PreencherTituloConta(plantado, c); }),
            "Código de Mora/Juros informado não é permitido para este banco!");
  banco.CodigoMoraIsento = antes;
}

// The wallet's help says "Não Preencher" only where the wallet typed changes nothing: elsewhere the wallet goes
// into the barcode and the remittance (Banco do Brasil's 17), and the help says what to type.
TEST(OpcoesContaTest, TheWalletsHelpSaysToFillItWhereTheWalletIsWritten) {
  int ajudas = 0;
  teste::CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    const TRegrasConta& regras = boletos.Banco().BancoClass().RegrasConta(layout == TLayoutRemessa::c240);
    if (regras.carteiraDoTipoCarteira) return;  // the slip takes the wallet kind; the wallet box is not read
    ++ajudas;
    EXPECT_NE(regras.infCarteira, "Não Preencher") << linha.classe;
  });
  EXPECT_GT(ajudas, 70);
  TMotorBoleto bb;
  teste::PreparaBanco(bb, TTipoCobranca::cobBancoDoBrasil);
  TTitulo& t = TituloDaConta(bb, TTipoCobranca::cobBancoDoBrasil);
  EXPECT_EQ(bb.Banco().MontarCodigoBarras(t).substr(42, 2), "17") << "BB's free field ends with the wallet";
}

}  // namespace
