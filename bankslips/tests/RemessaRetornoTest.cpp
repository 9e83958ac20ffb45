// The generic remittance records, the remittance file and the return file recognition of the component, on a
// test bank and on Bradesco.
#include "bankslips/MotorBoleto.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Registro.h"
#include "bankslips/Titulo.h"
#include "bankslips/tests/BancoTeste.h"
#include "bankslips/tests/LeiautesTeste.h"
#include "platform/data/DateTime.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv::boleto;
using qv::data::Currency;
using qv::data::Date;
namespace fs = std::filesystem;

using teste::BeneficiarioTeste;
using teste::CadaLeiaute;
using teste::RecusaDoLeiaute;
using teste::Remessa;
using teste::TituloCompleto;

class RemessaBaseTest : public ::testing::Test {
 protected:
  TMotorBoleto boletos{teste::kFabricaTeste};
  bool banco = (boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco), BeneficiarioTeste(boletos), true);
  TBancoClass& base = boletos.Banco().BancoClass();
};

TEST_F(RemessaBaseTest, Cnab400HeaderAndTrailer) {
  boletos.DataArquivo = Date(2025, 3, 10);
  base.Nome = "Bradesco";
  base.CodParametroMovimento = "MX";
  std::vector<std::string> linhas;
  base.GerarRegistroHeader400(12, linhas);
  ASSERT_EQ(linhas.size(), 1u);
  const std::string& h = linhas[0];
  ASSERT_EQ(h.size(), 400u);
  EXPECT_EQ(h.substr(0, 26), "01REMESSA01COBRANCA       ");
  EXPECT_EQ(h.substr(26, 20), "00000000000004567890");
  EXPECT_EQ(h.substr(46, 30), "EMPRESA TESTE LTDA            ");
  EXPECT_EQ(h.substr(76, 11), "237BRADESCO");
  EXPECT_EQ(h.substr(94, 6), "100325");
  EXPECT_EQ(h.substr(107, 3), " MX");
  EXPECT_EQ(h.substr(110, 7), "0000012");
  EXPECT_EQ(h.substr(394), "000001");
  linhas.resize(11, std::string(400, ' '));
  base.GerarRegistroTrailler400(linhas);
  EXPECT_EQ(linhas.back().substr(0, 2), "9 ");
  EXPECT_EQ(linhas.back().substr(394), "000012");
}

TEST_F(RemessaBaseTest, Cnab240CountersAndHeaders) {
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  boletos.Cedente().ContaDigito = "12";
  // Two titles' texts of one record each: FEBRABAN's trailers count the records written, the lot's its header,
  // the two and its trailer (4), the file's every record (6), one lot.
  std::vector<std::string> linhas{base.GerarRegistroHeader240(3), std::string(240, ' '), std::string(240, ' ')};
  linhas.push_back(base.GerarRegistroTrailler240(linhas));
  ASSERT_EQ(linhas.size(), 4u);
  const std::string arquivo = linhas[0].substr(0, 240), lote = linhas[0].substr(242);
  ASSERT_EQ(linhas[0].size(), 482u);
  EXPECT_EQ(arquivo.substr(0, 8), "23700000");
  EXPECT_EQ(arquivo.substr(18, 14), "11222333000181");
  EXPECT_EQ(arquivo.substr(58, 14), "000000012345" "12");
  EXPECT_EQ(arquivo.substr(142, 1), "1");
  EXPECT_EQ(arquivo.substr(157, 6), "000003");
  EXPECT_EQ(arquivo.substr(163, 3), "084");
  EXPECT_EQ(arquivo.substr(191, 16), "REMESSA-PRODUCAO");
  EXPECT_EQ(lote.substr(0, 17), "23700011R01  000 ");
  EXPECT_EQ(lote.substr(183, 8), "00000003");
  const std::string trailers = linhas[3];
  EXPECT_EQ(trailers.substr(0, 8), "23700015");
  EXPECT_EQ(trailers.substr(17, 6), "000004");
  EXPECT_EQ(trailers.substr(242 + 17, 12), "000001000006");
  EXPECT_EQ(base.QtdRegsLote, 0);
}

TEST(RemessaTest, EveryLayoutOfTheBuiltBanksTiles) {
  // Each record checks that its fields cover its columns once; a title with every optional record asks for all.
  CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    TituloCompleto(boletos, linha.tipo);
    boletos.LayoutRemessa = layout;
    try {
    for (const std::string& r : boletos.GerarLinhasRemessa(1)) EXPECT_FALSE(r.empty()) << linha.classe;
    } catch (const EBoletoException& e) {
    // Nothing but the layout's refusals may fail.
    EXPECT_TRUE(RecusaDoLeiaute(e.what())) << linha.classe << ": " << e.what();
    }
  });
}

// Every layout of every bank, the generic rows and the bank's own alike, takes the user's seu número and
// the title's document number whole or refuses it naming the field: 26 digits fit none of their fields
// (25 positions at most), and no layout may write a part of them. Where the layout's text gives the
// field, its width is the one named: Sicoob's and Bradesco-Sicoob's CNAB 400 detail "Seu Número" at
// 038-062 (25), Caixa SICOB's CNAB 240 segment P "Uso Exclusivo da Empresa" at 196-220 (25), Pine's and
// Pine-Bradesco's CNAB 400 detail "Seu Número" at 111-120 (10).
TEST(RemessaTest, EveryLayoutRefusesASeuNumeroOrDocumentTooLongForItsFieldAndCutsNone) {
  const std::string longo = "98765432109876543210987654";
  struct Citado {
    TTipoCobranca tipo;
    TLayoutRemessa layout;
    int largura;
  };
  const Citado citados[] = {{TTipoCobranca::cobBancoob, TLayoutRemessa::c400, 25},
                            {TTipoCobranca::cobBradescoSICOOB, TLayoutRemessa::c400, 25},
                            {TTipoCobranca::cobCaixaSicob, TLayoutRemessa::c240, 25},
                            {TTipoCobranca::cobBancoPine, TLayoutRemessa::c400, 10},
                            {TTipoCobranca::cobBancoPineBradesco, TLayoutRemessa::c400, 10}};
  int recusas = 0;
  CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    for (const std::string campo : {"Seu Número", "Número do Documento"}) {
      SCOPED_TRACE(std::string(linha.classe) + (layout == TLayoutRemessa::c400 ? " 400 " : " 240 ") + campo);
      TTitulo& t = TituloCompleto(boletos, linha.tipo);
      (campo == "Seu Número" ? t.SeuNumero : t.NumeroDocumento) = longo;
      std::string erro;
      const std::string arquivo = Remessa(boletos, layout, erro);
      if (!erro.empty()) {
        if (RecusaDoLeiaute(erro)) continue;
        EXPECT_EQ(erro.rfind(campo + " não cabe em ", 0), 0u) << erro;
        ++recusas;
        for (const Citado& c : citados)
          if (c.tipo == linha.tipo && c.layout == layout && campo == "Seu Número")
            EXPECT_NE(erro.find(" não cabe em " + std::to_string(c.largura) + " dígitos"), std::string::npos) << erro;
        continue;
      }
      // Written whole or not at all: no run of its first or last eight digits without the rest.
      if (arquivo.find(longo) != std::string::npos) continue;
      EXPECT_EQ(arquivo.find(longo.substr(0, 8)), std::string::npos) << "cut: " << arquivo;
      EXPECT_EQ(arquivo.find(longo.substr(longo.size() - 8)), std::string::npos) << "cut: " << arquivo;
    }
  });
  EXPECT_GT(recusas, 0);
}

// The keys by which the bank and the company find a title and its payer, as users type them: a seu número
// or a document number with letters and separators (26 characters: no layout gives either more than 25
// positions, CNAB 400 or 240), a CEP and a CNPJ with their masks. Every layout of every bank, the generic
// rows and the bank's own code alike, writes each whole, or its digits where the field takes digits (the
// CEP's 8, the CNPJ's 14), or refuses it naming it; none writes a part of one.
TEST(RemessaTest, EveryLayoutWritesATitlesKeysWholeOrRefusesThemNamingThem) {
  struct Caso {
    const char* nome;
    void (*poe)(TTitulo&);
    std::string inteiro;   // the value as a field of its width holds it
    std::string parte;     // what a cut writes
  };
  const Caso casos[] = {
      {"Seu Número", [](TTitulo& t) { t.SeuNumero = "PED-2025/0001234-ABCDEFGHI"; }, "PED-2025/0001234-ABCDEFGHI",
       "PED-2025/0"},
      {"Número do Documento", [](TTitulo& t) { t.NumeroDocumento = "NF-2025/0009876-ZYXWVUTSRQ"; },
       "NF-2025/0009876-ZYXWVUTSRQ", "NF-2025/0"},
      {"CEP do pagador", [](TTitulo& t) { t.Sacado.CEP = "01310-930"; }, "01310930", "01310-93"},
      {"CEP do avalista", [](TTitulo& t) { t.Sacado.SacadoAvalista.CEP = "29055-941"; }, "29055941",
       "29055-94"},
      {"CNPJ/CPF do pagador", [](TTitulo& t) { t.Sacado.CNPJCPF = "12.345.678/0001-95"; }, "12345678000195",
       "12.345.678/00"},
  };
  int recusas = 0, inteiros = 0;
  CadaLeiaute([&](TMotorBoleto& boletos, const TLinhaFabricaBanco& linha, TLayoutRemessa layout) {
    for (const Caso& caso : casos) {
      SCOPED_TRACE(std::string(linha.classe) + (layout == TLayoutRemessa::c400 ? " 400 " : " 240 ") +
                   caso.nome);
      TTitulo& t = TituloCompleto(boletos, linha.tipo);
      t.Sacado.SacadoAvalista.CNPJCPF = "98765432000198";
      caso.poe(t);
      std::string erro;
      const std::string arquivo = Remessa(boletos, layout, erro);
      if (!erro.empty()) {
        if (RecusaDoLeiaute(erro)) continue;
        // Too wide, or letters in a layout whose field of it takes digits alone.
        EXPECT_TRUE(erro.rfind(std::string(caso.nome) + " não cabe em ", 0) == 0 ||
                    erro.rfind(std::string(caso.nome) + " só leva dígitos neste leiaute", 0) == 0)
            << erro;
        ++recusas;
        continue;
      }
      if (arquivo.find(caso.inteiro) != std::string::npos) {
        ++inteiros;
        continue;
      }
      EXPECT_EQ(arquivo.find(caso.parte), std::string::npos) << "cut: " << arquivo;
    }
  });
  EXPECT_GT(recusas, 0);
  EXPECT_GT(inteiros, 0);
  std::cout << "recusados " << recusas << ", escritos inteiros " << inteiros << "\n";
}

TEST(RemessaTest, TheNFeKeyTakesColumns401To444OfTheDetail) {
  // The CNAB 400 layouts of Bradesco and of the banks that issue through it (Athena among them), MoneyPlus and
  // Sofisa extend the type 1 record to 444 positions with the NF-e access key in the last 44 when the title has
  // one, Bradesco's manual's "Chave da NF-e" at 401-444; a title without one has the 400 columns of every CNAB
  // 400 record, never 44 zeros after them.
  const struct {
    TTipoCobranca tipo;
    const char* carteira;
  } casos[] = {
      {TTipoCobranca::cobBradesco, "09"},
      {TTipoCobranca::cobBancoBocomBBM, "09"},
      {TTipoCobranca::cobBancoAthenaBradesco, "09"},
      {TTipoCobranca::cobMoneyPlus, "09"},
      {TTipoCobranca::cobBancoSofisaSantander, "101"},
      {TTipoCobranca::cobBancoSofisaItau, "109"},
  };
  const std::string chave = "35250311222333000181550010000010031000010030";
  for (const auto& caso : casos) {
    TMotorBoleto boletos;
    boletos.Banco().SetTipoCobranca(caso.tipo);
    BeneficiarioTeste(boletos);
    for (const bool comChave : {false, true}) {
      boletos.LimparTitulos();
      TTitulo& t = boletos.CriarTituloNaLista();
      t.SetCarteira(caso.carteira);
      t.SetNossoNumero("1");
      t.SetVencimento(Date(2025, 3, 10));
      t.SetValorDocumento(Currency::FromInt(100));
      if (comChave) t.CriarNFeNaLista().ChaveNFe = chave;
      const std::vector<std::string> r = boletos.GerarLinhasRemessa(1);
      ASSERT_GE(r.size(), 3u) << static_cast<int>(caso.tipo);
      const std::string& detalhe = r[1];
      ASSERT_EQ(detalhe[0], '1') << static_cast<int>(caso.tipo);
      EXPECT_EQ(detalhe.substr(394, 6), "000002") << static_cast<int>(caso.tipo);
      if (comChave) {
        ASSERT_EQ(detalhe.size(), 444u) << static_cast<int>(caso.tipo);
        EXPECT_EQ(detalhe.substr(400), chave) << static_cast<int>(caso.tipo);
      } else {
        EXPECT_EQ(detalhe.size(), 400u) << static_cast<int>(caso.tipo);
      }
      // The trailer counts every record before it.
      EXPECT_EQ(r.back().substr(394, 6), "00000" + std::to_string(r.size())) << static_cast<int>(caso.tipo);
    }
  }
}

TEST_F(RemessaBaseTest, MessageRecordAndInstructions) {
  TTitulo& t = boletos.CriarTituloNaLista();
  t.Mensagem = {"primeira"};
  EXPECT_EQ(base.MontaInstrucoesCNAB400(t, 1), "");
  t.Mensagem = {"primeira", "Não pagar após", "terceira"};
  const std::string r = base.MontaInstrucoesCNAB400(t, 1);
  ASSERT_EQ(r.size(), 400u);
  EXPECT_EQ(r.substr(0, 15), "2NAO PAGAR APOS");
  EXPECT_EQ(r.substr(81, 8), "TERCEIRA");
  EXPECT_EQ(r.substr(161, 160), std::string(160, ' '));
  EXPECT_EQ(r.substr(394), "000002");

  t.NumeroDocumento = "NF-1";
  t.SetVencimento(Date(2025, 3, 10));
  EXPECT_EQ(base.MontarInstrucoesProtestoBaixa(t), "0000");
  t.SetDataProtesto(Date(2025, 3, 15));
  EXPECT_EQ(base.MontarInstrucoesProtestoBaixa(t), "0605");
  t.Instrucao1 = " 9";
  EXPECT_EQ(base.MontarInstrucoesProtestoBaixa(t), "0905");
  t.SetDataProtesto(Date(2025, 3, 10).AddDias(120));
  EXPECT_EQ(teste::Erro([&] { base.MontarInstrucoesProtestoBaixa(t); }),
            "DiasDeProtesto não cabe em 2 dígitos no título NF-1: 120 dias");
}

TEST_F(RemessaBaseTest, SpeciesByLayout) {
  TTitulo& t = boletos.CriarTituloNaLista();
  struct {
    const char* especie;
    const char* c240;
    const char* c400;
  } casos[] = {{"dm", "02", "01"}, {"XYZ", "99", "XYZ"}, {"Rec", "99", "05"}, {"rc", "17", "rc"}, {"NP", "12", "02"}};
  for (const auto& c : casos) {
    t.EspecieDoc = c.especie;
    boletos.LayoutRemessa = TLayoutRemessa::c240;
    EXPECT_EQ(base.DefineEspecieDoc(t), c.c240) << c.especie;
    boletos.LayoutRemessa = TLayoutRemessa::c400;
    EXPECT_EQ(base.DefineEspecieDoc(t), c.c400) << c.especie;
  }
}

class PastaTemporaria {
 public:
  PastaTemporaria() : fPasta(fs::temp_directory_path() / ("qv-boleto-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
    fs::create_directories(fPasta);
  }
  ~PastaTemporaria() { fs::remove_all(fPasta); }
  const fs::path& Caminho() const { return fPasta; }
  std::vector<std::string> Arquivos() const {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(fPasta)) nomes.push_back(e.path().filename().string());
    return nomes;
  }

 private:
  fs::path fPasta;
};

// A bank whose one segment goes only into the remittance of the titles it takes: the title NF-2 it does not.
constexpr TColunaDetalhe400 kSegmentoDeTeste[] = {{18, 240, TDadoDetalhe400::Brancos}};
constexpr TSegmento240 kSegmentosDeTeste[] = {{'P', kSegmentoDeTeste, TQuandoSegmento240::DoBanco}};
class TBancoQueDeixaTitulo : public teste::TBancoTeste {
 public:
  explicit TBancoQueDeixaTitulo(TBancoBoleto& b) : TBancoTeste(b) { SegmentosRemessa240 = kSegmentosDeTeste; }
  bool SegmentoDoTitulo240(const TSegmento240&, const TTitulo& titulo) const override {
    return titulo.NumeroDocumento != "NF-2";
  }
};

// A remittance carries every title it was asked for: a file without one would be taken for the whole by the
// company, and the title would never be registered. The file is refused, naming the titles left out, and a
// layout with no description of its detail at all is refused as a layout.
TEST(RemessaTest, AFileThatWouldLeaveTitlesOutIsRefusedNamingThem) {
  const std::array<TLinhaFabricaBanco, 2> fabrica = {{
      {TTipoCobranca::cobNenhum, "TBancoClass",
       [](TBancoBoleto& b) -> std::unique_ptr<TBancoClass> { return std::make_unique<TBancoClass>(b); }},
      {TTipoCobranca::cobItau, "TBancoQueDeixaTitulo",
       [](TBancoBoleto& b) -> std::unique_ptr<TBancoClass> { return std::make_unique<TBancoQueDeixaTitulo>(b); }},
  }};
  TMotorBoleto boletos(fabrica);
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobItau);
  BeneficiarioTeste(boletos);
  boletos.LayoutRemessa = TLayoutRemessa::c240;
  for (const char* documento : {"NF-1", "NF-2", "NF-3"}) boletos.CriarTituloNaLista().NumeroDocumento = documento;
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }),
            "A remessa deixaria de fora 1 de 3 título(s): NF-2. Nenhum arquivo foi gerado.");
  boletos.ListadeBoletos().erase(boletos.ListadeBoletos().begin() + 1);
  EXPECT_EQ(boletos.GerarLinhasRemessa(1).size(), 4u);
  boletos.Banco().BancoClass().SegmentosRemessa240 = {};
  EXPECT_EQ(teste::Erro([&] { boletos.GerarLinhasRemessa(1); }), "Não permitido para o layout deste banco.");
}

TEST_F(RemessaBaseTest, FileNamesRunFrom01To99ThenRefuse) {
  PastaTemporaria pasta;
  boletos.DirArqRemessa = pasta.Caminho().string();
  const std::string dia = Date::Hoje().Formata("ddmm");
  EXPECT_EQ(fs::path(base.CalcularNomeArquivoRemessa()).filename(), "cb" + dia + "01.rem");
  for (int n = 1; n <= 98; ++n) {
    char nome[32];
    std::snprintf(nome, sizeof nome, "cb%s%02d.rem", dia.c_str(), n);
    std::ofstream(pasta.Caminho() / nome) << "x";
  }
  EXPECT_EQ(fs::path(base.CalcularNomeArquivoRemessa()).filename(), "cb" + dia + "99.rem");
  std::ofstream(pasta.Caminho() / ("cb" + dia + "99.rem")) << "x";
  EXPECT_NE(teste::Erro([&] { base.CalcularNomeArquivoRemessa(); }).find("Número máximo de 99 arquivos de remessa"),
            std::string::npos);
  boletos.NomeArqRemessa = "minha.rem";
  EXPECT_EQ(base.CalcularNomeArquivoRemessa(), (pasta.Caminho() / "minha.rem").string());
}

TEST(RemessaTest, RefusalsLeaveNoFile) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  PastaTemporaria pasta;
  boletos.DirArqRemessa = pasta.Caminho().string();
  EXPECT_EQ(teste::Erro([&] { boletos.GerarRemessa(1); }), "Lista de Boletos está vazia");
  TTitulo& t = boletos.CriarTituloNaLista();
  EXPECT_EQ(teste::Erro([&] { boletos.GerarRemessa(1); }), "Nome do cedente não informado");
  BeneficiarioTeste(boletos);
  t.SetVencimento(Date(2025, 3, 10));
  t.SetValorDocumento(Currency::FromInt(100));
  TTitulo& ultimo = boletos.CriarTituloNaLista();
  ultimo.NumeroDocumento = "NF-9";
  ultimo.SetVencimento(Date(2025, 3, 10));
  ultimo.SetDataProtesto(Date(2025, 3, 10).AddDias(120));
  EXPECT_EQ(teste::Erro([&] { boletos.GerarRemessa(1); }),
            "DiasDeProtesto não cabe em 2 dígitos no título NF-9: 120 dias");
  EXPECT_TRUE(pasta.Arquivos().empty());
  ultimo.SetDataProtesto(Date(2025, 3, 15));
  const std::string caminho = boletos.GerarRemessa(1);
  EXPECT_EQ(pasta.Arquivos(), std::vector<std::string>{fs::path(caminho).filename().string()});
  boletos.DirArqRemessa.clear();
  EXPECT_EQ(teste::Erro([&] { boletos.GerarRemessa(1); }), "Diretório inválido:\r\n");
}

TEST(RetornoTest, FilesAreRecognisedByTheirFirstLine) {
  TMotorBoleto boletos;
  boletos.Banco().SetTipoCobranca(TTipoCobranca::cobBradesco);
  BeneficiarioTeste(boletos);
  boletos.CriarTituloNaLista();
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(""); }),
            "O Arquivo de Retorno:\r\n\r\nestá vazio.\r\n Não há dados para processar");
  EXPECT_TRUE(boletos.ListadeBoletos().empty());
  std::string cnab240(240, ' ');
  cnab240.replace(0, 3, "237");
  cnab240[142] = '2';
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(cnab240 + " \r\n"); }),
            "\r\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400");
  cnab240[142] = '1';
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(cnab240 + "\r\n"); }),
            "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240");
  std::string cnab400(400, ' ');
  cnab400.replace(0, 9, "02REMESSA");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(cnab400); }),
            "\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400");
  cnab400.replace(0, 9, "02RETORNO");
  cnab400.replace(76, 3, "341");
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(cnab400); }), "Arquivo de retorno de banco diferente do Cedente");
  boletos.NomeArqRetorno = "/nao/existe/ret.txt";
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(); }), "Arquivo não encontrado:\r\n/nao/existe/ret.txt");
  boletos.NomeArqRetorno.clear();
  EXPECT_EQ(teste::Erro([&] { boletos.LerRetorno(); }), "NomeArqRetorno deve ser informado.");
}

TEST(ComponenteTest, StandardMessagesOfATitle) {
  TMotorBoleto boletos;
  TTitulo& t = boletos.CriarTituloNaLista();
  t.SetVencimento(Date(2025, 3, 10));
  t.SetValorDocumento(Currency::FromRaw(12345000));
  t.SetDataProtesto(Date(2025, 3, 15));
  t.ValorAbatimento = Currency::FromRaw(12345000);
  t.ValorDesconto = Currency::FromInt(5);
  t.TipoDesconto = TTipoDesconto::tdValorFixoAteDataInformada;  // without a date: an empty line
  t.ValorDesconto2 = Currency::FromInt(5);
  t.TipoDesconto2 = TTipoDesconto::tdPercentualAteDataInformada;
  t.DataDesconto2 = Date(2025, 3, 1);
  t.ValorMoraJuros = 1.5;
  t.CodigoMoraJuros = TCodigoJuros::cjTaxaMensal;
  t.DataMoraJuros = Date(2025, 3, 10);
  t.PercentualMulta = 2;
  t.DataLimitePagto = Date(2025, 4, 9);
  std::vector<std::string> linhas;
  boletos.AdicionarMensagensPadroes(t, linhas);
  EXPECT_EQ(linhas, (std::vector<std::string>{
                        "Protestar em 5 dias corridos após o vencimento",
                        "Conceder abatimento de R$ 1.234,50",
                        "",
                        "Conceder desconto de 5,00% para pagamento até 01/03/2025",
                        "Cobrar juros de 1,5% ao mês de atraso para pagamento após o vencimento.",
                        "Cobrar multa de R$24,69 para pagamento após o vencimento.",
                        "Não Receber após 30 dias",
                    }));
  boletos.ImprimirMensagemPadrao = false;
  linhas.clear();
  boletos.AdicionarMensagensPadroes(t, linhas);
  EXPECT_TRUE(linhas.empty());
}

TEST(ComponenteTest, RemittanceInstructionsAndChargeKinds) {
  const TOcorrenciasRemessa ocorrencias = TMotorBoleto::GetOcorrenciasRemessa();
  ASSERT_EQ(ocorrencias.size(), 91u);
  EXPECT_EQ(ocorrencias[1].Tipo, TTipoOcorrencia::toRemessaBaixar);
  EXPECT_EQ(ocorrencias[1].Descricao, "Remessa Baixar");
  EXPECT_EQ(ocorrencias[90].Descricao, "Remessa Boleto Híbrido");
  EXPECT_EQ(TMotorBoleto::GetTipoCobranca(237), TTipoCobranca::cobBradesco);
  EXPECT_EQ(TMotorBoleto::GetTipoCobranca(353), TTipoCobranca::cobSantander);
  EXPECT_EQ(TMotorBoleto::GetTipoCobranca(643, "9"), TTipoCobranca::cobBancoPineBradesco);
  EXPECT_EQ(TMotorBoleto::GetTipoCobranca(643, "10"), TTipoCobranca::cobBancoPine);
  EXPECT_EQ(TMotorBoleto::GetTipoCobranca(637, "109"), TTipoCobranca::cobBancoSofisaItau);
  EXPECT_NE(teste::Erro([&] { TMotorBoleto::GetTipoCobranca(643); }), "(nenhum)");
  EXPECT_EQ(teste::Erro([&] { TMotorBoleto::GetTipoCobranca(999); }),
            "Erro ao configurar o tipo de cobrança.\r\nNúmero do Banco inválido: 999");
}

}  // namespace
