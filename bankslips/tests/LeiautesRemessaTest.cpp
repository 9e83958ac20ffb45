// Every remittance layout of every bank the factory builds, CNAB 400 and 240, written for a title with every
// optional record and checked against the layouts' rules: texts in the CNAB character set, the title's seu número
// carried whole, each record and field checked against the description it was written by, and a value wider than
// its field refused naming it.
#include "bankslips/MotorBoleto.h"

#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/ArquivosTeste.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/LeiautesTeste.h"
#include "platform/data/DateTime.h"
#include "platform/text/Texto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;

// Digits, as the layouts whose field of it is numeric take it.
constexpr std::string_view kSeuNumero = "778812";

// The sweeps' title: its seu número and document number, a payer and a guarantor whose texts carry accents, the
// cedilla and small letters, three message lines; the beneficiary's name likewise.
TTitulo& TituloAcentuado(TMotorBoleto& boletos, TTipoCobranca tipo) {
  TTitulo& t = teste::TituloCompleto(boletos, tipo);
  t.SeuNumero = std::string(kSeuNumero);
  t.NumeroDocumento = "DC-5544";
  t.SetValorDocumento(Currency::FromInt(150));
  t.DataDocumento = Date(2025, 2, 20);
  t.EspecieDoc = "DM";
  teste::PagadorTeste(t.Sacado);
  TSacado& s = t.Sacado;
  s.NomeSacado = "Conceição Ávila Müller";
  s.Logradouro = "Praça da Sé";
  s.Complemento = "Térreo";
  s.Bairro = "Sé";
  s.Cidade = "São Paulo";
  s.UF = "SP";
  s.Email = "conceicao@exemplo.com.br";
  TSacadoAvalista& a = s.SacadoAvalista;
  a.NomeAvalista = "Irmãos Ávila Ltda";
  a.Pessoa = TPessoaBoleto::pJuridica;
  a.CNPJCPF = "11222333000181";
  a.Logradouro = "Avenida João XXIII";
  a.Bairro = "Jaraguá";
  a.Cidade = "Maceió";
  a.UF = "AL";
  a.CEP = "57022050";
  t.Mensagem = {"Não receber após o vencimento", "Juros de 1% ao mês", "Multa de 2% após o vencimento"};
  boletos.Cedente().Nome = "Associação São João Ltda";
  return t;
}

// `f` over every layout of every charge kind the factory builds that writes a file of the title `prepara` makes,
// with the file's records (a text of the list split at CR LF); the layouts' own refusals pass, any other fails
// the test.
template <class P, class F>
void CadaRemessa(P prepara, F f) {
  teste::CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    SCOPED_TRACE(std::string(linha.classe) + (layout == TLayoutRemessa::c400 ? " 400" : " 240"));
    prepara(boletos, linha.tipo);
    boletos.LayoutRemessa = layout;
    std::ostringstream bytes;
    try {
      boletos.GerarRemessaStream(1, bytes);
    } catch (const EBoletoException& e) {
      EXPECT_TRUE(teste::RecusaDoLeiaute(e.what())) << e.what();
      return;
    }
    f(boletos, linha, layout, teste::Registros(bytes.str()));
  });
}

// Whether a record carries a title: CNAB 240's detail segments (record type 3), CNAB 400's every record but the
// file's header and trailer.
bool DoTitulo(const std::vector<std::string>& registros, std::size_t i, TLayoutRemessa layout) {
  if (layout == TLayoutRemessa::c240) return registros[i].size() > 7 && registros[i][7] == '3';
  return i > 0 && i + 1 < registros.size();
}

// FEBRABAN's CNAB 240 layout takes its alphanumeric fields in capitals without accents or special characters
// such as the cedilla; every bank's CNAB 400 manual takes them in capitals, without accents; Banco do Brasil's
// for Sicoob: "Em caixa alta, sem acentuação e sem cedilha". The file's every byte is printable ASCII, no letter
// a small one (no Pix key here keeps its case), and the payer's name, wherever a layout writes it, is its
// capitals without accents.
TEST(LeiautesRemessaTest, EveryLayoutWritesItsTextsInCapitalsWithoutAccentsOrCedilla) {
  int leiautes = 0;
  CadaRemessa(TituloAcentuado, [&](TMotorBoleto&, const TLinhaFabricaBanco&, TLayoutRemessa,
                                   const std::vector<std::string>& registros) {
    ++leiautes;
    std::string arquivo;
    for (const std::string& r : registros) {
      for (const char c : r) {
        const auto b = static_cast<unsigned char>(c);
        EXPECT_TRUE(b >= 0x20 && b < 0x7F && !(c >= 'a' && c <= 'z')) << "byte " << static_cast<int>(b) << ": " << r;
      }
      arquivo += r + "\n";
    }
    EXPECT_NE(arquivo.find("CONCEICAO AVILA"), std::string::npos) << arquivo;
  });
  std::cout << "leiautes em caixa alta sem acentos: " << leiautes << "\n";
  EXPECT_GT(leiautes, 70);
}

// The seu número is the company's key of the title: FEBRABAN's segment P gives it "Identificação do Título na
// Empresa" (196-220) and the CNAB 400 layouts "Uso da Empresa" or "Nº de Controle do Participante" (038-062 in
// most), handed back by the return so that the company finds its title. Every layout carries it whole in a
// record of the title.
TEST(LeiautesRemessaTest, EveryLayoutCarriesTheTitlesSeuNumeroWhole) {
  int leiautes = 0;
  CadaRemessa(TituloAcentuado,
              [&](TMotorBoleto&, const TLinhaFabricaBanco&, TLayoutRemessa layout,
                  const std::vector<std::string>& registros) {
                ++leiautes;
                bool achou = false;
                for (std::size_t i = 0; i < registros.size(); ++i)
                  achou = achou || (DoTitulo(registros, i, layout) && registros[i].find(kSeuNumero) != std::string::npos);
                EXPECT_TRUE(achou) << "sem o seu número " << kSeuNumero;
              });
  EXPECT_GT(leiautes, 70);
}

// A name, an address, a message the layout gives fewer columns than they have are abbreviated as the manuals let
// the beneficiary do, never refused: the file goes with their first characters, in capitals.
TEST(LeiautesRemessaTest, EveryLayoutAbbreviatesTheDescriptiveTextsItHasNoRoomFor) {
  const std::string longo = "Rua Desembargador Doutor Joaquim de Albuquerque Cavalcanti Filho";
  const auto compridos = [&](TMotorBoleto& boletos, TTipoCobranca tipo) -> TTitulo& {
    TTitulo& t = TituloAcentuado(boletos, tipo);
    TSacado& s = t.Sacado;
    s.NomeSacado = "Maria Aparecida dos Santos Conceição de Albuquerque Cavalcanti Filha";
    s.Logradouro = longo;
    s.Numero = "12345";
    s.Complemento = "Bloco B Apartamento 1201 Torre Norte";
    s.Bairro = "Jardim Botânico da Lagoa Rodrigo de Freitas";
    s.Cidade = "São José dos Campos do Vale do Paraíba";
    s.SacadoAvalista.NomeAvalista = "Comércio e Indústria de Alimentos Irmãos Albuquerque Cavalcanti Ltda";
    s.SacadoAvalista.Logradouro = longo;
    s.SacadoAvalista.Bairro = s.Bairro;
    s.SacadoAvalista.Cidade = s.Cidade;
    for (std::string& m : t.Mensagem) m += ", conforme o contrato de prestação de serviços assinado pelas partes em 2024";
    t.Mensagem.push_back("Quarta linha da mensagem ao pagador, tão comprida quanto as outras linhas que vieram antes");
    t.Mensagem.push_back("Quinta linha da mensagem ao pagador, tão comprida quanto as outras linhas que vieram antes");
    boletos.Cedente().Nome = "Associação Beneficente dos Amigos da Cultura de São João del-Rei";
    return t;
  };
  int leiautes = 0;
  CadaRemessa(compridos, [&](TMotorBoleto&, const TLinhaFabricaBanco&, TLayoutRemessa,
                             const std::vector<std::string>& registros) {
    ++leiautes;
    std::string arquivo;
    for (const std::string& r : registros) arquivo += r + "\n";
    EXPECT_NE(arquivo.find("MARIA APARECIDA"), std::string::npos) << arquivo;
  });
  EXPECT_GT(leiautes, 70);
}

// The fields FEBRABAN's layouts make a title's: its seu número, due date, face value and payer.
constexpr std::string_view kCamposDoTitulo[] = {"Seu Número", "Vencimento", "ValorDocumento", "Nome do pagador",
                                                "CNPJ/CPF do pagador"};

// Every record of every layout, each field of it, checked against the description it was written by, as the
// component checks every file it writes: the checker's own count of records is the file's, each record's fields
// tile it, a letter of small case stands only in a field that keeps its case, and the title's records carry the
// fields every title needs, its seu número whole in its field. Then, on each layout, values planted one character
// wider than their narrowest field (the seu número, the document number, the payer's CNPJ, the e-mail) are
// refused naming the field.
TEST(LeiautesRemessaTest, TheCheckerChecksEveryRecordAndFieldOfEveryLayoutAndRefusesWhatDoesNotFit) {
  int leiautes = 0, plantados = 0, leiautesRecusandoPlantados = 0;
  std::size_t registrosConferidos = 0, camposConferidos = 0;
  const auto comPix = [](TMotorBoleto& boletos, TTipoCobranca tipo) -> TTitulo& {
    TTitulo& t = TituloAcentuado(boletos, tipo);
    boletos.Cedente().PIX.Chave = "chave@Empresa.com.br";
    boletos.Cedente().PIX.TipoChavePIX = TPIXTipoChave::tchEmail;
    t.QrCode().txId = "TxId0001abcdefghijklmnopqr";
    return t;
  };
  std::set<std::string> classes;
  CadaRemessa(comPix, [&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout,
                          const std::vector<std::string>& arquivo) {
    ++leiautes;
    classes.insert(std::string(linha.classe) + (layout == TLayoutRemessa::c400 ? " 400" : " 240"));
    const TConferenciaRemessa& conferencia = boletos.ConferenciaRemessa();
    ASSERT_EQ(conferencia.registros.size(), arquivo.size());
    registrosConferidos += conferencia.registros.size();
    camposConferidos += conferencia.campos;
    std::set<std::string> nomes;
    // The narrowest field of each name the title's records give.
    std::map<std::string, int> larguras;
    for (std::size_t i = 0; i < arquivo.size(); ++i) {
      const TRegistrosEscritos::TRegistro& registro = conferencia.registros[i];
      EXPECT_EQ(registro.linha, arquivo[i]);
      int coluna = 1;
      for (const TCampoCNAB& campo : registro.campos) {
        EXPECT_EQ(campo.de, coluna) << registro.linha;
        coluna = campo.ate + 1;
        const std::string valor = arquivo[i].substr(static_cast<std::size_t>(campo.de - 1),
                                                    static_cast<std::size_t>(campo.Largura()));
        if (!campo.mantemCaixa)
          EXPECT_TRUE(std::none_of(valor.begin(), valor.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
              << campo.Nome() << ": " << valor;
        if (!DoTitulo(arquivo, i, layout) || campo.nome.empty()) continue;
        nomes.insert(campo.nome);
        auto [lugar, novo] = larguras.emplace(campo.nome, campo.Largura());
        if (!novo) lugar->second = std::min(lugar->second, campo.Largura());
        // Whole, blank-filled as a text or zero-filled as a number.
        if (campo.nome == "Seu Número") {
          std::string_view v = qv::text::Apara(valor);
          while (v.size() > kSeuNumero.size() && v.front() == '0') v.remove_prefix(1);
          EXPECT_EQ(v, kSeuNumero) << valor;
        }
      }
      EXPECT_EQ(coluna, static_cast<int>(arquivo[i].size()) + 1);
    }
    for (const std::string_view nome : kCamposDoTitulo)
      EXPECT_TRUE(nomes.count(std::string(nome))) << "o registro do título não descreve " << nome;

    // A value one character wider than its narrowest field, of a key the user types.
    struct Planta {
      const char* nome;
      void (*poe)(TTitulo&, std::string);
      char caractere;
    };
    const Planta plantas[] = {
        {"Seu Número", [](TTitulo& t, std::string v) { t.SeuNumero = std::move(v); }, '7'},
        {"Número do Documento", [](TTitulo& t, std::string v) { t.NumeroDocumento = std::move(v); }, '8'},
        {"CNPJ/CPF do pagador", [](TTitulo& t, std::string v) { t.Sacado.CNPJCPF = std::move(v); }, '9'},
        {"E-mail do pagador", [](TTitulo& t, std::string v) { t.Sacado.Email = std::move(v); }, 'e'},
    };
    bool recusou = false;
    for (const Planta& p : plantas) {
      const auto largura = larguras.find(p.nome);
      if (largura == larguras.end()) continue;
      SCOPED_TRACE(p.nome);
      TTitulo& t = comPix(boletos, boletos.Banco().TipoCobranca());
      p.poe(t, std::string(static_cast<std::size_t>(largura->second) + 1, p.caractere));
      const std::string erro = teste::Erro([&] { boletos.GerarLinhasRemessa(1); });
      ++plantados;
      const std::string esperado = std::string(p.nome) + " não cabe em " + std::to_string(largura->second) + " ";
      EXPECT_EQ(erro.rfind(esperado, 0), 0u) << erro;
      recusou = recusou || erro.rfind(esperado, 0) == 0;
    }
    if (recusou) ++leiautesRecusandoPlantados;
  });
  std::cout << "leiautes " << leiautes << " (" << classes.size() << " de classes distintas), registros "
            << registrosConferidos << ", campos " << camposConferidos
            << "; valores largos demais plantados " << plantados << ", recusados em " << leiautesRecusandoPlantados
            << " leiautes\n";
  EXPECT_GT(leiautes, 70);
  EXPECT_EQ(leiautesRecusandoPlantados, leiautes);
}

}  // namespace
