// Cards, wallets, customer credit and receivable titles against the real server: what each receipt
// posts, and the reversal of a whole title receipt.
#include <map>

#include <QScopeGuard>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/data/GatewaySQL.h"
#include "core/net/Configuracao.h"
#include "finance/Estorno.h"
#include "finance/TransferenciaBancaria.h"
#include "finance/receber/Cartao.h"
#include "finance/receber/CarteiraDigital.h"
#include "finance/receber/DevolucaoPix.h"
#include "finance/receber/PessoaCredito.h"
#include "finance/receber/TituloReceber.h"
#include "finance/receber/TovanelServicePix.h"
#include "finance/receber/tests/ReceberTeste.h"
#include "standins/FakeTovanel.h"

namespace qv::finance::teste {
namespace {

using qv::core::AppError;
using qv::data::Currency;
using qv::data::Date;

// Refunds as scripted: ids refused give the text given.
class DevolucaoRoteirizada : public IDevolucaoPix {
 public:
  // Both pointers are borrowed and must outlive the object. The lists live in the test, so they
  // carry over from one refund object to the next, and a refusal added later still counts.
  explicit DevolucaoRoteirizada(std::map<std::string, std::string>* recusas, std::vector<std::string>* feitas)
      : recusas_(recusas), feitas_(feitas) {}
  // An id found in the refusals sets erro and is not recorded, so feitas_ holds just the refunds
  // that went through. On success erro is left as it was.
  bool Devolver(const std::string& id, std::string& erro) override {
    if (auto it = recusas_->find(id); it != recusas_->end()) {
      erro = it->second;
      return false;
    }
    feitas_->push_back(id);
    return true;
  }

 private:
  std::map<std::string, std::string>* recusas_;
  std::vector<std::string>* feitas_;
};

// Adds nothing to the database fixture; it only gives these tests a suite apart from the title
// reversals further down.
class ReceberTest : public ReceberDbTest {};

TEST_F(ReceberTest, ManualCardSplitsPostsItsReceiptOnceAndItsWriteOffReversesIt) {
  // The account is tied to the administrator, and the receipt below lands in it although the call
  // that receives the card does not name it.
  const auto conta = NovaConta("ADM");
  const auto adm = NovaAdministradora(conta, 30);
  TCartao c;
  PreencheCartao(c, adm, "100", 3);
  c.Insere();
  // The split follows the administrator's 30 days: 10/01, then 09/02, then 11/03, with the odd
  // cent in the last instalment.
  EXPECT_EQ(Linhas("SELECT car_cd_parcela || ' ' || to_char(car_vl_valor, 'FM990.00') || ' ' || "
                   "to_char(car_dt_bompara, 'DD/MM') FROM cartao WHERE car_cd_empresa = " + E() +
                   " ORDER BY car_cd_parcela"),
            "1 33.33 10/01\n2 33.33 09/02\n3 33.34 11/03");
  // One card, one instalment: nothing split.
  TCartao unico;
  // A count of 0 is stored as a single instalment numbered 1.
  PreencheCartao(unico, adm, "50", 0);
  unico.Insere();
  EXPECT_EQ(unico.GetCampo("PARCELA").AsInt64(), 1);

  TCartao r;
  // After the split, the code held by c is that of the last instalment, hence PARC: 3/3 in the
  // text below. The amount posted is the 32.50 received, not the 33.34 due.
  RecebeRecebivel(r, c.GetCampo("CODIGO").AsInt64(), "32.50", Date(2025, 3, 12));
  r.Atualiza();  // saved again as received: nothing more
  EXPECT_EQ(Movimentos("com_fl_doc_origem = 'C'"),
            "C 32.50 N REC. DE CARTÃO AUT: 998877 - PARC: 3/3 - ADM: VISA CREDITO");
  EXPECT_EQ(Saldo(conta), "32.50");
  r.SetCampo("STATUS", "B");
  r.SetCampo("MOTIVOBAIXA", "DEVOLVIDO");
  r.Atualiza();
  // The reversal keeps the first movement, marks it S and adds an opposite one, also S, so the
  // balance returns to zero. The 58-character text is shortened before " : ESTORNO" is added,
  // which makes 60 in all.
  EXPECT_EQ(Movimentos("com_fl_doc_origem = 'C'"),
            "C 32.50 S REC. DE CARTÃO AUT: 998877 - PARC: 3/3 - ADM: VISA CREDITO\n"
            "D 32.50 S REC. DE CARTÃO AUT: 998877 - PARC: 3/3 - ADM: VISA : ESTORNO");
  EXPECT_EQ(Saldo(conta), "0.00");
  // Writing off an open card moves nothing.
  TCartao aberto;
  ASSERT_TRUE(aberto.Read(std::to_string(unico.GetCampo("CODIGO").AsInt64())));
  aberto.SetCampo("STATUS", "B");
  aberto.Atualiza();
  // The two are the receipt of the first card and its reversal; the open card added none.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "2");
}

// When the running company is the maker itself, the Pix provider is reached with the maker's own
// service account of the network settings and refunds name the maker's Pix key setting (its
// account id where an installation has no key); any other company uses its own.
TEST_F(ReceberTest, TheMakersOwnCompanyUsesTheMakersServiceAccountAtThePixProvider) {
  // A copy, taken before the change because the network settings are shared by the whole process.
  const auto antes = qv::core::ConfiguracaoRedeAtual();
  auto rede = antes;
  rede.tovanelContaFabricante = " CONTA-FABRICANTE ";
  rede.tovanelCnpjFabricante = "11.222.333/0001-81";
  qv::core::SetConfiguracaoRede(rede);
  // Restores the settings and removes the company check on every way out of the test, an exception
  // included; otherwise later tests would run with the maker's values.
  const auto repoe = qScopeGuard([&] {
    TTovanelServicePix::SetEmpresaFabricante({});
    qv::core::SetConfiguracaoRede(antes);
  });
  TTovanelServicePix::SetEmpresaFabricante([] { return true; });
  auto acesso = TTovanelServicePix::DaEmpresa();
  EXPECT_EQ(acesso.conta, "CONTA-FABRICANTE");
  EXPECT_EQ(acesso.chave, "CONTA-FABRICANTE");
  // The account id lost its outer spaces above, and the CNPJ is reduced to its 14 digits.
  EXPECT_EQ(acesso.cnpj, "11222333000181");
  rede.tovanelChaveFabricante = " pix@fabricante.com.br ";
  // rede is a copy, so a changed field counts only once it is set again. DaEmpresa must then be
  // called anew, since acesso keeps the values it was built with.
  qv::core::SetConfiguracaoRede(rede);
  acesso = TTovanelServicePix::DaEmpresa();
  EXPECT_EQ(acesso.conta, "CONTA-FABRICANTE");
  EXPECT_EQ(acesso.chave, "pix@fabricante.com.br");
  // The maker's settings stay in place, so the check alone decides that they are not used.
  TTovanelServicePix::SetEmpresaFabricante([] { return false; });
  acesso = TTovanelServicePix::DaEmpresa();
  EXPECT_NE(acesso.conta, "CONTA-FABRICANTE");
  EXPECT_NE(acesso.cnpj, "11222333000181");
}

TEST_F(ReceberTest, CardInstalmentsAreGeneratedFromTheAdministratorsTerms) {
  const auto adm = NovaAdministradora(NovaConta("ADM"), 0);
  TCartao c;
  PreencheCartao(c, adm, "100", 6);
  // The first instalment keeps the code the card already has and the others come out with 0, as
  // the list below shows.
  c.SetCampo("CODIGO", 25);
  // Returns the instalments as objects without changing the count on c, so the same card can be
  // split again below.
  const auto parcelas = TCartao::GeraParcelasCartao(c);
  ASSERT_EQ(parcelas.size(), 6u);
  std::string texto;
  for (const auto& p : parcelas)
    texto += std::to_string(p->GetCampo("CODIGO").AsInt64()) + " " + p->GetCampo("VALOR").AsCurrency().ToString() +
             " " + p->GetCampo("BOMPARA").AsDate().ToString() + "\n";
  // No days at the administrator: one day apart.
  EXPECT_EQ(texto,
            "25 16.67 10/01/2025\n0 16.67 11/01/2025\n0 16.67 12/01/2025\n0 16.67 13/01/2025\n"
            "0 16.67 14/01/2025\n0 16.65 15/01/2025\n");
  EXPECT_EQ(c.GetCampo("NOMEADMINISTRADORA").AsString(), "VISA CREDITO");
  // Into a dataset the instalments of a second card follow those of the first.
  qv::data::DataSet cds;
  // The fields must be defined before CreateDataSet opens the dataset.
  c.CriaCamposCDS(cds, true);
  cds.CreateDataSet();
  TCartao::GeraParcelasCartao(c, cds);
  c.SetCampo("QUANTIDADEPARCELA", 2);
  c.SetCampo("VALOR", qv::data::Currency::FromInt(10));
  TCartao::GeraParcelasCartao(c, cds);
  // Six instalments of the first call plus two of the second; the last record is half of 10,
  // numbered 2 within its own card.
  ASSERT_EQ(cds.RecordCount(), 8);
  cds.Last();
  EXPECT_EQ(cds.FieldByName("VALOR").AsCurrency().ToString(), "5");
  EXPECT_EQ(cds.FieldByName("PARCELA").AsInteger(), 2);
  c.SetCampo("QUANTIDADEPARCELA", 0);
  EXPECT_EQ(TCartao::GeraParcelasCartao(c).size(), 1u);
  c.SetCampo("CODADMINISTRADORA", 0);
  // A try block instead of EXPECT_THROW because the message is checked too. ADD_FAILURE marks the
  // test as failed when no exception comes.
  try {
    TCartao::GeraParcelasCartao(c);
    ADD_FAILURE() << "no administrator accepted";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Administradora não encontrada");
  }
}

TEST_F(ReceberTest, OnlyOpenCardsAreDeleted) {
  const auto adm = NovaAdministradora(NovaConta("ADM"), 30);
  std::vector<std::int64_t> codigos;
  for (int i = 0; i < 2; ++i) {
    TCartao c;
    PreencheCartao(c, adm, "10", 1);
    c.Insere();
    codigos.push_back(c.GetCampo("CODIGO").AsInt64());
  }
  // An empty list is accepted and must not throw.
  TCartao::ExcluiCartoesPorCodigo({});
  TCartao r;
  // Only the second card is received, so the list that follows mixes an open card with a received
  // one.
  RecebeRecebivel(r, codigos[1], "10", Date(2025, 1, 10));
  // One received card refuses the whole list: the open one stays as well and the count remains 2.
  EXPECT_THROW(TCartao::ExcluiCartoesPorCodigo(codigos), AppError);
  EXPECT_EQ(Valor("SELECT count(*) FROM cartao WHERE car_cd_empresa = " + E()), "2");
  TCartao::ExcluiCartoesPorCodigo({codigos[0]});
  EXPECT_EQ(Valor("SELECT count(*) FROM cartao WHERE car_cd_empresa = " + E()), "1");
}

TEST_F(ReceberTest, WalletReceiptCreditsTheConfiguredAccountOrIsRefused) {
  TCarteiraDigital w;
  w.SetCampo("TIPOCARTEIRA", 1);
  w.SetCampo("AUTORIZACAO", "AB12");
  w.SetCampo("DATATRANSACAO", Date(2025, 2, 1));
  w.SetCampo("VALOR", *Currency::Parse("40"));
  w.SetCampo("STATUS", "A");
  w.Insere();
  // No document type was set before the insert, and the record gets 0.
  EXPECT_EQ(Valor("SELECT cad_fl_tipo_documento FROM carteira_digital WHERE cad_cd_empresa = " + E()), "0");
  // Each try reads the wallet entry into a new object, so the second does not start from fields
  // the refused one had changed.
  auto recebe = [&] {
    TCarteiraDigital r;
    RecebeRecebivel(r, w.GetCampo("CODIGO").AsInt64(), "39", Date(2025, 2, 3));
    r.Atualiza();
  };
  try {
    recebe();
    ADD_FAILURE() << "received without an account";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Conta para Carteira Digital em PicPay não configurada.");
  }
  // The refusal left the stored status at A, so the same entry can be received once the account is
  // configured.
  EXPECT_EQ(Valor("SELECT cad_fl_status FROM carteira_digital WHERE cad_cd_empresa = " + E()), "A");
  const auto conta = NovaConta("CARTEIRAS");
  ConfiguraCarteira(conta);
  recebe();
  // The movement carries the 39 received, not the 40 of the entry.
  EXPECT_EQ(Movimentos("com_fl_doc_origem = 'Y'"), "C 39.00 N REC. DE CarteiraDigital AUT: AB12");
  EXPECT_EQ(Saldo(conta), "39.00");
}

TEST_F(ReceberTest, ManualCreditPostsAndItsCancelReversesWithoutCountingTwice) {
  const auto conta = NovaConta("CAIXA");
  const auto pessoa = NovaPessoa("MARIA");
  TPessoaCredito zero;
  PreencheCredito(zero, pessoa, "0", TPessoaCredito::kManual, conta);
  zero.Insere();
  TPessoaCredito outro;
  PreencheCredito(outro, pessoa, "30", TPessoaCredito::kDevolucao, conta);
  outro.Insere();
  // Neither a manual credit of zero nor a credit of kind kDevolucao moves cash; the latter still
  // counts for the customer.
  EXPECT_EQ(Movimentos(), "");
  TPessoaCredito c;
  PreencheCredito(c, pessoa, "50", TPessoaCredito::kManual, conta);
  c.Insere();
  EXPECT_EQ(Movimentos(), "C 50.00 N CRÉD. PESSOAL MANUAL PARA: MARIA");
  // The 30 of the return and the manual 50 together.
  EXPECT_EQ(Credito(pessoa), "80.00");

  TPessoaCredito l;
  ASSERT_TRUE(l.Read(std::to_string(c.GetCampo("CODIGO").AsInt64())));
  l.Cancela(TPessoaCredito::kManual);
  EXPECT_EQ(Movimentos(), "C 50.00 S CRÉD. PESSOAL MANUAL PARA: MARIA\nD 50.00 S CRÉD. PESSOAL MANUAL PARA: MARIA : ESTORNO");
  EXPECT_EQ(Saldo(conta), "0.00");
  // The cancelled 50 no longer counts, which leaves the 30 of the return.
  EXPECT_EQ(Credito(pessoa), "30.00");
  // Saving the cancelled entry again reverses nothing more.
  l.Atualiza();
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "2");

  // A manual credit already spent cannot be cancelled.
  TPessoaCredito gasto;
  PreencheCredito(gasto, pessoa, "100", TPessoaCredito::kManual, conta);
  gasto.Insere();
  TPessoaCredito uso;
  // Credit used is entered as a negative amount with TIPOOPERACAO 2.
  PreencheCredito(uso, pessoa, "-120", TPessoaCredito::kPedido, conta);
  uso.SetCampo("TIPOOPERACAO", 2);
  uso.Insere();
  TPessoaCredito g;
  ASSERT_TRUE(g.Read(std::to_string(gasto.GetCampo("CODIGO").AsInt64())));
  // The customer has 30 + 100 - 120 = 10, so taking back the 100 would leave -90. The refusal
  // keeps the 10.
  EXPECT_THROW(g.Cancela(TPessoaCredito::kManual), AppError);
  EXPECT_EQ(Credito(pessoa), "10.00");
}

TEST_F(ReceberTest, TitleReceiptPostsCashAndGeneratedCreditOnceAndAsksNothingInside) {
  const auto conta = NovaConta("CAIXA");
  const auto pessoa = NovaPessoa("JOAO DA SILVA");
  // The first three columns are the amounts received in cash, the credit generated and the Pix.
  // The credit is part of the cash: 120 with 20 of credit posts 100 for the title and 20 for the
  // credit. A receipt by Pix alone posts no movement here.
  struct {
    const char* dinheiro;
    const char* credito;
    const char* pix;
    const char* movimentos;
    const char* creditoCliente;
  } casos[] = {
      {"120", "20", "0", "C 100.00 N REC. DO TÍT. 77-1/2 DE JOAO DA SILVA\n"
                         "C 20.00 N CRÉDITO GERADO REC. DO TÍT. 77-1/2 DE JOAO DA SILVA", "20.00"},
      {"150", "50", "0", "C 100.00 N REC. DO TÍT. 77-1/2 DE JOAO DA SILVA\n"
                         "C 50.00 N CRÉDITO GERADO REC. DO TÍT. 77-1/2 DE JOAO DA SILVA", "50.00"},
      {"0", "0", "100", "", "0.00"},
      {"100", "0", "0", "C 100.00 N REC. DO TÍT. 77-1/2 DE JOAO DA SILVA", "0.00"},
  };
  for (const auto& c : casos) {
    const auto titulo = NovoTitulo(pessoa, "100");
    auto& gw = qv::core::GatewaySQL();
    gw.AbreTransacaoWeb();
    TTituloReceber t;
    ASSERT_TRUE(t.Read(std::to_string(titulo)));
    Recebe(t, conta, c.dinheiro, c.credito, c.pix);
    t.Atualiza();  // a second save of the received title in the same batch
    // Checked before the commit, while the batch is still open, because a question there would
    // leave the batch waiting for an answer.
    EXPECT_TRUE(ui_->boxes().empty()) << "a question inside the batch";
    ASSERT_TRUE(gw.ComiteWeb("TTituloReceber")) << mensagens_;
    // Filtered by title, since the movements of earlier cases stay in the same company.
    EXPECT_EQ(Movimentos("com_cd_doc_origem = " + std::to_string(titulo)), c.movimentos) << c.dinheiro;
    EXPECT_EQ(Credito(pessoa), c.creditoCliente) << c.dinheiro;
    EXPECT_EQ(t.GerouCredito(), std::string(c.credito) != "0");
    if (t.GerouCredito()) {
      EXPECT_EQ(t.ReciboCreditoGerado().Valor.ToString(), c.credito);
      EXPECT_EQ(std::string(TTituloReceber::kPerguntaRecibo), "Deseja imprimir recibo?");
    }
    // Takes this case's credit out of the customer's balance. Without it the second case would
    // show 70 instead of 50.
    Executa({"UPDATE pessoa_credito SET pcr_fl_excluido = 'S' WHERE pcr_cd_empresa = " + E()});
  }
}

// A title is a point-of-sale sale's when it came from an order (kind "3") that a cashier sold.
TEST_F(ReceberTest, ATitleFromAnOrderSoldAtACashierIsAPointOfSaleTitle) {
  const auto pessoa = NovaPessoa("CLIENTE PDV");
  // The cashier is passed as SQL text so that NULL can be given as well as a number.
  auto pedido = [&](const char* numero, const char* caixa) {
    return Insere("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_caixa) VALUES (" + E() + ", " +
                  numero + ", " + caixa + ") RETURNING ped_cd_pedido");
  };
  int titulos = 0;
  // Each title gets its own number from the counter, and its kind and generating document are then
  // written directly to the row.
  auto titulo = [&](const std::string& documento, const char* tipo) {
    const auto t = NovoTitulo(pessoa, "10", ("PDV-" + std::to_string(++titulos)).c_str());
    Executa({"UPDATE titulo_receber SET tre_fl_tipodocumento = '" + std::string(tipo) +
             "', tre_cd_documentogerador = " + documento + " WHERE tre_cd_titulo_receber = " + std::to_string(t)});
  };
  // The four orders differ in one condition at a time: 902 has no cashier, 903 has cashier 0, and
  // 904 has a cashier but gets a title of another kind.
  const auto vendidoNoCaixa = pedido("901", "5"), semCaixa = pedido("902", "NULL"), caixaZero = pedido("903", "0"),
             outroTipo = pedido("904", "5");
  titulo(vendidoNoCaixa, "3");
  titulo(semCaixa, "3");
  titulo(caixaZero, "3");
  titulo(outroTipo, "7");  // a title of another kind whose document number happens to match an order
  // Another company's order sold at its cashier, with its own title: nothing of this company's.
  const std::string outra = std::to_string(NovaEmpresa());
  // Cashier and kind both match here, so only the company keeps this order from counting.
  const std::string alheio = Insere("INSERT INTO pedido (ped_cd_empresa, ped_cd_numeropedido, ped_cd_caixa) VALUES (" +
                                    outra + ", 905, 5) RETURNING ped_cd_pedido");
  Insere("INSERT INTO titulo_receber (tre_cd_empresa, tre_fl_tipodocumento, tre_cd_documentogerador, "
         "tre_fl_status) VALUES (" + outra + ", '3', " + alheio + ", 'A')");
  // The last code has neither an order nor a title here and must give false instead of an error.
  const std::vector<std::pair<std::string, bool>> casos{{vendidoNoCaixa, true}, {semCaixa, false},
                                                        {caixaZero, false},     {outroTipo, false},
                                                        {alheio, false},        {"987654321", false}};
  for (const auto& [documento, pdv] : casos)
    EXPECT_EQ(TTituloReceber::VerificaVinculoTituloComMervoPdv(std::stoll(documento)), pdv) << documento;
  // The deletes by E() below cover only the running company, so the other company's rows are
  // removed by its own code.
  Insere("DELETE FROM titulo_receber WHERE tre_cd_empresa = " + outra);
  Insere("DELETE FROM pedido WHERE ped_cd_empresa = " + outra);
  Executa({"DELETE FROM titulo_receber WHERE tre_cd_empresa = " + E(),
           "DELETE FROM pedido WHERE ped_cd_empresa = " + E()});
}

class EstornaTituloTest : public ReceberDbTest {
 protected:
  void SetUp() override {
    ReceberDbTest::SetUp();
    // Replaces the process-wide factory. Each call builds a new refund object, but all share the
    // refusals and the record of refunds kept in this fixture.
    SetFabricaDevolucaoPix([this] { return std::make_unique<DevolucaoRoteirizada>(&recusas_, &feitas_); });
  }
  void TearDown() override {
    // The factory holds this fixture's address, so it must be removed before the fixture is
    // destroyed.
    SetFabricaDevolucaoPix({});
    ReceberDbTest::TearDown();
  }

  // A title of 200 received by cash 50 (20 of it turned into credit), two cards, a cheque, 30 of
  // credit the customer had, and a Pix of 40 through the integration; every record as the
  // receivables window leaves it.
  void MontaRecebimento() {
    // Three separate accounts, so that the balances show where each part of the receipt was
    // posted.
    caixa_ = NovaConta("CAIXA");
    admConta_ = NovaConta("ADM");
    pixConta_ = NovaConta("PIX");
    pessoa_ = NovaPessoa("CLIENTE PIX");
    TPessoaCredito anterior;
    PreencheCredito(anterior, pessoa_, "30", TPessoaCredito::kDevolucao, caixa_);
    anterior.Insere();
    titulo_ = NovoTitulo(pessoa_, "200");
    const auto adm = NovaAdministradora(admConta_, 30);
    auto& gw = qv::core::GatewaySQL();
    // From here to ComiteWeb the title, the cards, the credit used and the Pix are written as one
    // batch.
    gw.AbreTransacaoWeb();
    TTituloReceber t;
    ASSERT_TRUE(t.Read(std::to_string(titulo_)));
    Recebe(t, caixa_, "50", "20", "40");
    for (int i = 0; i < 2; ++i) {
      TCartao c;
      c.SetIncluindoManual(false);
      PreencheCartao(c, adm, "40", 1);
      c.SetCampo("STATUS", "A");
      // Kind 7 with the title's code is the link to the title; the Pix transfer and the cheque
      // below carry the same pair.
      c.SetCampo("TIPODOCUMENTO", "7");
      c.SetCampo("DOCUMENTO", titulo_);
      c.Insere();
      cartoes_.push_back(c.GetCampo("CODIGO").AsInt64());
    }
    TPessoaCredito uso;
    // Uses up the earlier 30, so the customer is left with the 20 generated by this receipt.
    PreencheCredito(uso, pessoa_, "-30", TPessoaCredito::kTitulo, caixa_);
    uso.SetCampo("CODDOCORIGEM", titulo_);
    uso.SetCampo("TIPOOPERACAO", 2);
    uso.Insere();
    TTransferenciaBancaria pix;
    pix.SetCampo("DOCUMENTO", "E123PIX");
    pix.SetCampo("DATATRANSFERENCIA", Date(2025, 3, 10));
    pix.SetCampo("VALORTRANSFERENCIA", *Currency::Parse("40"));
    pix.SetCampo("VALORTAXA", Currency());
    pix.SetCampo("TIPO", 1);
    pix.SetCampo("CONTA", pixConta_);
    pix.SetCampo("TIPODOCUMENTO", "7");
    pix.SetCampo("CODDOCUMENTO", titulo_);
    pix.SetCampo("STATUS", "A");
    pix.Insere();
    // The transfer record posts nothing to the account by itself; the movement is posted here.
    // Origin N with the title's code makes it one of the title's movements.
    Lancamento l;
    l.tipo = 'C';
    l.conta = pixConta_;
    l.valor = *Currency::Parse("40");
    l.data = Date(2025, 3, 10);
    l.descricao = "REC. PIX DO TÍT. 77-1/2";
    l.tipoDocumento = 'N';
    l.codDocumento = titulo_;
    Lanca(l);
    ASSERT_TRUE(gw.ComiteWeb("TTituloReceber")) << mensagens_;
    // One card received by the administrator meanwhile.
    TCartao r;
    // Posts 39 to the administrator's account, so the reversal meets one received card and one
    // still open.
    RecebeRecebivel(r, cartoes_[0], "39", Date(2025, 4, 9));
    Insere("INSERT INTO cheque_receber (chr_ds_cnpj_cpf, chr_ds_agencia, chr_ds_conta, chr_ds_numero, chr_dt_bompara, "
           "chr_dt_movimento, chr_cd_banco, chr_ds_emissor, chr_fl_status, chr_fl_terceiros, chr_fl_tipopessoa, "
           "chr_cd_empresa, chr_vl_valor, chr_fl_tipodocumento, chr_cd_documentogerador) VALUES ('12345678909', "
           "'1', '2', '000123', '2025-04-10', '2025-03-10', 1, 'EMISSOR', 'A', 'N', 'F', " + E() + ", 30, '7', " +
           std::to_string(titulo_) + ")");
  }

  // Puts the status of each part, the customer's credit, the balances and the number of unreversed
  // movements in one line. Comparing it before and after a refused reversal shows whether anything
  // changed.
  std::string Estado() {
    const std::string t = std::to_string(titulo_);
    return Linhas("SELECT tre_fl_status || ' ' || to_char(tre_vl_titulo_receber, 'FM990.00') || ' ' || "
                  "coalesce(to_char(tre_dt_recebimento, 'DD/MM'), '-') FROM titulo_receber WHERE tre_cd_titulo_receber = " + t) +
           " | cards " + Linhas("SELECT string_agg(car_fl_status, '' ORDER BY car_cd_cartao) FROM cartao WHERE car_cd_empresa = " + E()) +
           " | cheque " + Valor("SELECT chr_fl_status FROM cheque_receber WHERE chr_cd_empresa = " + E()) +
           " | pix " + Valor("SELECT trb_fl_status FROM transferencia_bancaria WHERE trb_cd_empresa = " + E()) +
           " | credit " + Credito(pessoa_) + " | balances " + Saldo(caixa_) + " " + Saldo(admConta_) + " " +
           Saldo(pixConta_) + " | live " +
           Valor("SELECT count(*) FROM conta_movimento WHERE com_fl_estornado = 'N' AND com_cd_empresa = " + E());
  }

  std::int64_t caixa_ = 0, admConta_ = 0, pixConta_ = 0, pessoa_ = 0, titulo_ = 0;
  // Codes in order of insertion; the first is the card received later.
  std::vector<std::int64_t> cartoes_;
  // Empty means that no refund is refused.
  std::map<std::string, std::string> recusas_;
  std::vector<std::string> feitas_;
};

TEST_F(EstornaTituloTest, ReversesEveryPartOfAReceiptOnceAndReopensTheTitle) {
  MontaRecebimento();
  // The cash account holds 30 for the title and 20 for the generated credit. The four live
  // movements are these two, the Pix and the received card.
  EXPECT_EQ(Estado(), "R 200.00 10/03 | cards RA | cheque A | pix A | credit 20.00 | balances 50.00 39.00 40.00 | live 4");
  // The payments as the window lists them: the day's cash movements summed, in capitals.
  qv::data::DataSet pagamentos;
  TTituloReceber::consultaPagamento(titulo_, pagamentos);
  std::string linhas;
  for (pagamentos.First(); !pagamentos.Eof(); pagamentos.Next())
    linhas += pagamentos.Fields(0).AsString() + " " + pagamentos.Fields(1).AsString() + " " +
              pagamentos.Fields(2).AsCurrency().ToString() + "\n";
  // The 90 in cash is the sum of the title's three movements, 30 + 20 + 40, so the Pix is in it.
  // Credit used shows as a negative amount.
  EXPECT_EQ(linhas, "DINHEIRO MOV-10/03/2025 90\nCHEQUE 000123 30\nCARTAO PED1 40\nCREDITO REC.-10/03/2025 -30\n");
  EXPECT_FALSE(TTituloReceber::VerificaVinculoTituloComMervoPdv(titulo_));
  TTituloReceber::Estorna(titulo_);
  // The credit goes from 20 to 30: the 30 used comes back and the 20 generated is withdrawn.
  EXPECT_EQ(Estado(), "A 200.00 - | cards BB | cheque B | pix B | credit 30.00 | balances 0.00 0.00 0.00 | live 0");
  EXPECT_EQ(feitas_, std::vector<std::string>{"E123PIX"});
  // Each movement once: three of the title, one of the card, each with one counter-movement.
  EXPECT_EQ(Valor("SELECT count(*) FROM conta_movimento WHERE com_cd_empresa = " + E()), "8");
  // Reopening the title clears its receipt date but keeps the cash amount entered.
  EXPECT_EQ(Valor("SELECT tre_vl_valor_dinheiro FROM titulo_receber WHERE tre_cd_titulo_receber = " +
                  std::to_string(titulo_)), "50");
  ASSERT_EQ(ui_->boxes().size(), 0u);
  // An unknown title: nothing, not even the wait screen.
  TTituloReceber::Estorna(987654321);
}

TEST_F(EstornaTituloTest, ReversingTheTitlesMovementReversesTheTitle) {
  MontaRecebimento();
  // The lowest code with origin N is the first movement of the title; the card's movement has
  // origin C and is left out.
  const auto mov = Valor("SELECT min(com_cd_conta_movimento) FROM conta_movimento WHERE com_fl_doc_origem = 'N' AND "
                         "com_cd_empresa = " + E());
  // Reversing this single movement carries through to the whole title and ends in the same state
  // as reversing the title directly.
  TEstorno::ContaMovimento(std::stoll(mov));
  EXPECT_EQ(Estado(), "A 200.00 - | cards BB | cheque B | pix B | credit 30.00 | balances 0.00 0.00 0.00 | live 0");
}

TEST_F(EstornaTituloTest, ARefusedRefundOrSpentCreditChangesNothing) {
  MontaRecebimento();
  const std::string antes = Estado();
  // Read at the moment of the refund, so it also applies to the factory already installed.
  recusas_["E123PIX"] = "Transação já devolvida";
  try {
    TTituloReceber::Estorna(titulo_);
    ADD_FAILURE() << "reversed with a refused refund";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "Erro ao estorna pix! \nTransação já devolvida");
  }
  // One refused refund leaves cards, cheque, credit and balances as they were.
  EXPECT_EQ(Estado(), antes);
  recusas_.clear();

  // The customer spent the generated credit: refused before anything is written.
  TPessoaCredito uso;
  // Spending 15 of the 20 generated leaves 5, too little to take the generated credit back.
  PreencheCredito(uso, pessoa_, "-15", TPessoaCredito::kPedido, caixa_);
  uso.SetCampo("TIPOOPERACAO", 2);
  uso.Insere();
  // Taken again because the spending itself changed the customer's credit.
  const std::string gasto = Estado();
  try {
    TTituloReceber::Estorna(titulo_);
    ADD_FAILURE() << "reversed spent credit";
  } catch (const AppError& e) {
    EXPECT_EQ(e.Mensagem(), "O título a ser estornando possui crédito de cliente gerado e utilizado.");
    EXPECT_EQ(e.Detalhe(), "Não é possível estornar!");
  }
  EXPECT_EQ(Estado(), gasto);
  // No refund was made in either attempt. The credit is checked before the provider is asked,
  // which matters because a refund made there could not be undone by a database rollback.
  EXPECT_TRUE(feitas_.empty());
}

TEST_F(EstornaTituloTest, ThePixIsRefundedByTheProviderOverTheNetwork) {
  qvfakes::FakeTovanel tovanel("CONTA-77", "12345678000195", "chave@empresa.com.br");
  const int porta = tovanel.start();
  // Drops tokens kept from earlier tests, so that the login count at the end starts from this test
  // alone.
  TTovanelServicePix::EsqueceTokens();
  // Takes the place of the scripted refunds set in SetUp; TearDown removes it. The port is
  // captured by value, so the factory does not depend on this test's locals.
  SetFabricaDevolucaoPix([porta] {
    return std::make_unique<TTovanelServicePix>(TTovanelServicePix::Acesso{
        "http://127.0.0.1:" + std::to_string(porta) + "/", "CONTA-77", "12345678000195", "CAIXA-01",
        "chave@empresa.com.br"});
  });
  MontaRecebimento();
  const std::string antes = Estado();
  tovanel.refuse("E123PIX", 422, R"({"message":"Transação fora do prazo de devolução"})");
  try {
    TTituloReceber::Estorna(titulo_);
    ADD_FAILURE() << "reversed with a refused refund";
  } catch (const AppError& e) {
    // The body of the provider's answer is passed on unchanged, as raw JSON, after the fixed text.
    EXPECT_EQ(e.Mensagem(), "Erro ao estorna pix! \n{\"message\":\"Transação fora do prazo de devolução\"}");
  }
  EXPECT_EQ(Estado(), antes);
  tovanel.refuse("E123PIX", 0, "");  // no longer refused
  TTituloReceber::Estorna(titulo_);
  EXPECT_EQ(Estado(), "A 200.00 - | cards BB | cheque B | pix B | credit 30.00 | balances 0.00 0.00 0.00 | live 0");
  const auto feitas = tovanel.refunds();
  // The refused request does not count as a refund, so only the second attempt appears.
  ASSERT_EQ(feitas.size(), 1u);
  EXPECT_EQ(feitas[0].id, "E123PIX");
  EXPECT_EQ(tovanel.logins(), 1);  // the token served both calls
  tovanel.stop();
}

}  // namespace
}  // namespace qv::finance::teste
