// The NFS-e window on a company of São José do Alegre that never issued a note, against the local
// municipal service, the local application server and PostgreSQL: the first note numbered through
// the series dialog, typed with two lines of the service register, saved, sent by "Envio
// Simplificado", consulted and cancelled from the list; the link to the service order it came from.

// The provider engine names a member "emit", which Qt's keyword would blank out.
#undef emit
#include "fiscal/services/nfse/tests/NFSeServidorFixture.h"

#include "fiscal/services/nfse/Form_Cadastro_NFSe.h"
#include "fiscal/services/nfse/NFSeEmMontagem.h"
#include "fiscal/services/nfse/OrigemNFSe.h"
#include "fiscal/services/nfse/NFSeUtil.h"

#include <QStyleOptionComboBox>
#include <QComboBox>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/gui/APIJanelas.h"
#include "core/gui/DataSetTableModel.h"
#include "core/gui/EditoresDados.h"
#include "core/gui/Permissao.h"
#include "core/gui/RegistroJanelas.h"
#include "app/integracao/Dominio.h"
#include "core/gui/tests/PermiteTudo.h"
#include "core/gui/tests/PesquisaTeste.h"
#include "core/net/Authorization.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "core/net/Email.h"
#include "standins/Fakes.h"
#include "fiscal/services/nfse/JanelaNFSeTitulo.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "fiscal/nfe/janelas/Form_NumeroSerie.h"
#include "platform/text/Arquivo.h"
#include "tests/support/Rolagem.h"

namespace qv::servicos {
namespace {

using namespace qv::servicos::teste;

// The documents of upper rooms notes are issued from, as this room's tests stand them in: their
// rooms are not in this program, so each origin is described with no factory (marked through a plain
// record of its class's table), with the texts and window its room registers.
TipoOrigemNFSe OrdemDeTeste() {
  static const DescricaoOrigemNFSe d{.nome = "Ordem de serviço",
                                     .marcaNaNota = "NFSEVIAORDEMSERVICO",
                                     .classe = "TOrdemServico",
                                     .campoNota = "CODNFSEGERADA",
                                     .recusa = "Ordem de serviço já possui NFS-e!",
                                     .espera = "Atualizando ordem de serviço, aguarde...",
                                     .esperaLibera = "Atualizando ordem serviço, aguarde...",
                                     .janela = "TForm_Cadastro_OrdemServico"};
  static const auto tipo = RegistraOrigemNFSe(d);
  return tipo;
}
TipoOrigemNFSe TituloDeTeste() {
  static const DescricaoOrigemNFSe d{.nome = "Título a receber",
                                     .marcaNaNota = "NFSEVIATITULORECEBER",
                                     .classe = "TTituloReceber",
                                     .campoNota = "CODNFSEGERADA",
                                     .recusa = "Título a receber já possui NFS-e!",
                                     .espera = "Atualizando título a receber, aguarde...",
                                     .esperaLibera = "Atualizando Título a receber, aguarde...",
                                     .janela = "TForm_cadastro_TituloReceber"};
  static const auto tipo = RegistraOrigemNFSe(d);
  return tipo;
}

using ::testing::HasSubstr;
using ::testing::Not;

class Form_Cadastro_NFSeTest : public NFSeServidorFixture {
 protected:
  void SetUp() override {
    NFSeServidorFixture::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    qv::core::gui::InstalaServicosGui();
    qv::core::gui::SetPermissao(std::make_shared<qv::core::gui::teste::PermiteTudo>());
    qv::core::gui::TRegistroJanelas::Registra<qv::nfe::TForm_NumeroSerie>("TForm_NumeroSerie", false);
    RegistraJanelasNFSe();
    OrdemDeTeste();
    TituloDeTeste();
    Dono("UPDATE pessoa SET pes_fl_cliente = 'S' WHERE pes_cd_pessoa = " + tomador_);
    // The worked line of the tax table: unit value 100.00, ISS 5 %, PIS 0.65 %, COFINS 3 %.
    Dono("INSERT INTO servico (tse_ds_descricao, tse_ds_municipal, tse_cd_codigo_externo, tse_vl_valor, "
         "tse_vl_aliquota_iss, tse_vl_aliquota_pis, tse_vl_aliquota_cofins, tse_cd_cnae, tse_fl_issretido, "
         "tse_cd_empresa, tse_cd_nbs) VALUES ('CONSULTORIA EM TI', '0107', 7, 100, 5, 0.65, 3, " + cnae_ + ", 'N', " +
         e_ + ", '115030000'), ('SUPORTE TECNICO', '0107', 8, 50, 5, 0, 0, " + cnae_ + ", 'N', " + e_ + ", NULL)");
  }
  void TearDown() override {
    janela_.reset();
    NFSeServidorFixture::TearDown();
  }
  TForm_Cadastro_NFSe& Janela() {
    if (!janela_) {
      // Opened as the program opens it, so that a window opened later on a built note replaces it.
      TForm_Cadastro_NFSe* j = nullptr;
      if (!qv::core::gui::API::CriaForm(j, "TForm_Cadastro_NFSe")) throw std::runtime_error("NFS-e window not opened");
      j->setAttribute(Qt::WA_DeleteOnClose, false);
      janela_.reset(j);
      QApplication::processEvents();
    }
    return *janela_;
  }
  template <class W>
  W* Filho(const char* nome) {
    auto* w = Janela().findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  // Typed as a user types: the text, then Enter.
  void Digita(const char* editor, const QString& texto) {
    auto* e = Filho<QLineEdit>(editor);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
  }
  void Clica(const char* botao) {
    if (auto* b = Janela().findChild<QPushButton*>(QString::fromLatin1(botao))) b->click();
    else Filho<QToolButton>(botao)->click();
  }
  void Menu(const char* acao) { Filho<QAction>(acao)->trigger(); }
  // The company's first note: the series dialog, once it opens, answered as the user does (series 1,
  // number 1, both confirmations).
  void RespondePrimeiroNumero() {
    QTimer::singleShot(0, [this] {
      auto* d = qobject_cast<qv::nfe::TForm_NumeroSerie*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->EdSerie()->setText(QStringLiteral("1"));
      d->EdNumero()->setText(QStringLiteral("1"));
      ui_->answer(true);
      ui_->answer(true);
      EXPECT_TRUE(d->btConfirmarClick()) << Textos();
    });
  }
  // A new note, the company's first confirmed in the series dialog.
  void NovaNota(bool primeira) {
    Janela();
    if (primeira) RespondePrimeiroNumero();
    Janela().BT_INSERIRClick();
    Digita("edtCodTomador", QStringLiteral("1"));
  }
  // A line of the service of external code `servico`, with the quantity, deduction and discount.
  void Linha(const char* servico, const char* quantidade, const char* deducao, const char* desconto) {
    Clica("btnAdicionarItem");
    Digita("edtCodigoServico", QString::fromLatin1(servico));
    Digita("edtQuantidade", QString::fromLatin1(quantidade));
    Digita("edtVALORDEDUCAO", QString::fromLatin1(deducao));
    Digita("edtDESCONTOINCONDICIONADO", QString::fromLatin1(desconto));
  }
  double Item(const char* campo) { return Janela().cdsItens.FieldByName(campo).AsFloat(); }
  // The window opened on a note built with no window, as its origin opens it: the company's first
  // number given in the series dialog, the fixture's taker found.
  void AbreNaJanela(qv::servicos::TNFSeEmMontagem& m) {
    RespondePrimeiroNumero();
    const auto* montada = m.nota.get();
    auto j = qv::servicos::CriaJanelaNFSe();
    j->ConfereNovaNFSe();
    j->AbreNaMontagem(m);
    j->Mostra();
    TomaAberta();
    EXPECT_EQ(m.nota, nullptr);
    EXPECT_EQ(&Janela().Nota(), montada) << "the built note is the new window's, not moved nor copied";
    EXPECT_EQ(Janela().cdsDados.FieldByName("NOMETOMADOR").AsString(), "CLINICA SAO JOSE");
    EXPECT_EQ(Janela().cdsDados.FieldByName("NUMERO").AsInteger(), 1) << "numbered as the window opened on it";
  }
  // The NFS-e window the registry opened last, shown, becomes the one the test drives.
  void TomaAberta() {
    for (auto* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<TForm_Cadastro_NFSe*>(w); n && n != janela_.get() && n->isVisible()) {
        n->setAttribute(Qt::WA_DeleteOnClose, false);
        janela_.reset(n);  // the list read above holds the window let go
        return;
      }
  }
  // A finished service order of the fixture's taker, of number `numero` and service value `valor`.
  std::string OrdemServico(int numero, const char* valor) {
    const std::string bem = Dono("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                                 "VALUES ('NOTEBOOK', " + e_ + ", " + tomador_ + ", 0) RETURNING bem_cd_bem");
    return Dono("INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, "
                "ors_cd_responsavel, ors_cd_operador, ors_cd_bem, ors_dt_emissao, ors_dt_entrega, ors_fl_status, "
                "ors_fl_statusfinanceiro, ors_vl_valorbruto, ors_vl_produtos, ors_vl_servico, ors_vl_valorliquido) "
                "VALUES (" + std::to_string(numero) + ", " + e_ + ", " + tomador_ + ", " + tomador_ + ", 1, " + bem +
                ", current_date, current_date, 'F', 'R', " + valor + ", 0, " + valor + ", " + valor +
                ") RETURNING ors_cd_ordem_servico");
  }
  // The note as service order `ordem` builds it with no window: the worked line (q 2, s 100.00,
  // d 10.00, u 5.00, ISS 5 %, PIS 0.65 %, COFINS 3 %).
  void MontaDaOrdem(qv::servicos::TNFSeEmMontagem& m, const std::string& ordem) {
    m.origem = {OrdemDeTeste(), std::stoll(ordem)};
    m.Inicia(qv::servicos::LePadroesNovaNFSe(m.origem.tipo), 1);
    m.IncluiItem({{"CONTROLE", "1"}, {"CODSERVICO", ServicoSete()}, {"CNAE", cnae_}, {"CODMUNICIPAL", "0107"},
                  {"DESCRICAOSERVICO", "CONSULTORIA EM TI"}, {"QUANTIDADE", "2"}, {"VALORSERVICO", "100"},
                  {"VALORDEDUCAO", "10"}, {"DESCONTOINCONDICIONADO", "5"}, {"ALIQUOTA", "5"},
                  {"ALIQUOTAPIS", "0.65"}, {"ALIQUOTACOFINS", "3"}, {"ISSRETIDO", "N"}});
  }
  // The registered service of external code 7.
  std::string ServicoSete() {
    return Valor("SELECT tse_cd_servico FROM servico WHERE tse_cd_empresa = " + e_ + " AND tse_cd_codigo_externo = 7");
  }
  std::string Nfs(const std::string& coluna) {
    return Valor("SELECT " + coluna + " FROM nfs WHERE nfs_cd_empresa = " + e_ + " ORDER BY nfs_cd_nota_fiscal_servico "
                 "DESC LIMIT 1");
  }
  std::string StatusNaLista() { return NaLista("STATUS"); }
  // The text the list shows in the current note's column of that field.
  std::string NaLista(const char* campo) {
    auto* m = dynamic_cast<qv::core::gui::DataSetTableModel*>(Janela().Grid()->model());
    const int linha = Janela().cdsPesquisa.RecNo() - 1;
    return m->data(m->index(linha, m->ColunaDoCampo(campo))).toString().toStdString();
  }
  // A note with one line, saved from the window; its key.
  std::string NotaSalva(bool primeira) {
    NovaNota(primeira);
    Linha("8", "1", "0", "0");
    Clica("btnGravarItem");
    Clica("btnSalvar");
    return Nfs("nfs_cd_nota_fiscal_servico");
  }
  // The note typed, saved, sent, consulted and cancelled through the window, as a user does it.
  void EmiteConsultaECancela() {
    NovaNota(true);
    EXPECT_EQ(Janela().cdsDados.FieldByName("NOMETOMADOR").AsString(), "CLINICA SAO JOSE");
    EXPECT_EQ(Janela().cdsDados.FieldByName("SERIE").AsString(), "1");
    EXPECT_EQ(Janela().cdsDados.FieldByName("NUMERO").AsInteger(), 1);
    EXPECT_TRUE(Filho<QLineEdit>("edtSerie")->isReadOnly()) << "the first note's series stays as confirmed";

    // The worked line: q 2, s 100.00, d 10.00, u 5.00.
    Linha("7", "2", "10", "5");
    EXPECT_EQ(Filho<QLineEdit>("edtCodigoNbs")->text(), QStringLiteral("1.1503.00.00"))
        << "the service's NBS, as the table writes it";
    EXPECT_DOUBLE_EQ(Item("BASECALCULO"), 185.00);
    EXPECT_DOUBLE_EQ(Item("VALORISS"), 9.25);
    EXPECT_DOUBLE_EQ(Item("VALORPIS"), 1.2025);
    EXPECT_DOUBLE_EQ(Item("VALORCOFINS"), 5.55);
    EXPECT_DOUBLE_EQ(Item("VALORLIQUIDO"), 188.2475);
    QDir().mkpath(QStringLiteral(QV_NFSE_ARTEFACTS));
    Janela().resize(1024, 640);
    QApplication::processEvents();
    EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/nfse-linha-%1.png").arg(municipio_)));
    // The open line's editors take the header's room and fit it.
    EXPECT_EQ(Janela().findChild<QScrollArea*>(QStringLiteral("cxPageControl1Rolagem"))->verticalScrollBar()->maximum(), 0);
    // An open line stops the save.
    ui_->clear();
    Clica("btnSalvar");
    EXPECT_THAT(Textos(), HasSubstr("Favor Confirmar lançamento do item"));
    Clica("btnGravarItem");

    // A line whose net value is not positive stays open.
    Linha("8", "1", "0", "0");
    Digita("edtValorServico", QStringLiteral("0"));
    ui_->clear();
    Clica("btnGravarItem");
    EXPECT_THAT(Textos(), HasSubstr("Valor do item inválido\r\nInforme um valor positivo!"));
    EXPECT_TRUE(Janela().ItemAberto());
    Digita("edtValorServico", QStringLiteral("50"));
    Clica("btnGravarItem");
    EXPECT_FALSE(Janela().ItemAberto());
    EXPECT_EQ(Janela().cdsItens.RecordCount(), 2);
    EXPECT_NEAR(Janela().cdsDados.FieldByName("VALORLIQUIDO").AsFloat(), 188.2475 + 50.0, 1e-9);

    QDir().mkpath(QStringLiteral(QV_NFSE_ARTEFACTS));
    Janela().resize(1024, 640);
    QApplication::processEvents();
    EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/nfse-dados-duas-linhas-%1.png").arg(municipio_)));
    // At 1024x640 the note's data fit across and down: nothing is left past the right edge or the
    // window's foot to scroll to (the line's editors, behind their tab, made the form 117 px too tall).
    {
      auto* area = Janela().findChild<QScrollArea*>(QStringLiteral("cxPageControl1Rolagem"));
      ASSERT_NE(area, nullptr);
      std::string largos;
      for (auto* w : Janela().PaginaDados()->findChildren<QWidget*>())
        if (w->isVisible() && w->minimumSizeHint().width() > 300)
          largos += w->objectName().toStdString() + "(" + w->metaObject()->className() + ") " +
                    std::to_string(w->minimumSizeHint().width()) + "; ";
      EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << largos;
      EXPECT_EQ(area->verticalScrollBar()->maximum(), 0)
          << "shown " << area->viewport()->height() << " px of " << area->widget()->minimumSizeHint().height();
      // The nature and the place of the service show whole: they were cut to "TRIBUTACAO NO MU".
      for (const char* nome : {"cmbNatureza", "cmbLocalPrestacao"}) {
        auto* c = Janela().findChild<QComboBox*>(QString::fromLatin1(nome));
        ASSERT_NE(c, nullptr) << nome;
        QStyleOptionComboBox o;
        o.initFrom(c);
        const QRect texto = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        EXPECT_GE(texto.width(), c->fontMetrics().horizontalAdvance(c->currentText()))
            << nome << ": " << c->currentText().toStdString();
      }
    }

    ui_->clear();
    Clica("btnSalvar");
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "1") << Textos();
    EXPECT_EQ(Nfs("nfs_cd_serie || '/' || nfs_cd_numero || '/' || nfs_cd_situacao"), "1/1/0");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs_item WHERE nsi_cd_nota_fiscal_servico = " + Nfs("nfs_cd_nota_fiscal_servico")),
              "2");
    ASSERT_TRUE(Janela().Pesquisar());
    EXPECT_EQ(StatusNaLista(), "Não Processado");
    // The services' value as money: 2 x 100,00 and 1 x 50,00 (it read "250").
    EXPECT_EQ(NaLista("VALORSERVICO"), "R$ 250,00");
    EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/nfse-pesquisa-%1.png").arg(municipio_)));

    ui_->clear();
    ui_->answer(true);  // "Deseja gerar NFS-e?"
    Clica("btnEnvioSimplificado");
    ASSERT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();
    EXPECT_FALSE(Nfs("nfs_ds_numero_nfs").empty());
    EXPECT_FALSE(Nfs("nfs_ds_protocolo").empty());
    EXPECT_FALSE(Nfs("nfs_cd_lote").empty());
    EXPECT_THAT(Nfs("nfs_tx_xml"), HasSubstr("<Numero>" + Nfs("nfs_ds_numero_nfs") + "</Numero>"));
    EXPECT_EQ(StatusNaLista(), "Autorizado");

    const std::string consulta = ConsultaEsperada(Nfs("nfs_cd_numero_rps"));
    const auto antes = Municipio().fake->pedidos().size();
    Menu("actConsultar");
    bool pediu = false;
    for (auto i = antes; i < Municipio().fake->pedidos().size(); ++i)
      pediu = pediu || Municipio().fake->pedidos()[i].mensagem.find("<Numero>" + consulta + "</Numero>") != std::string::npos;
    EXPECT_TRUE(pediu) << consulta;
    EXPECT_EQ(Nfs("nfs_cd_situacao"), "2");

    // The authorised note's PDF, in the folder the user picks, shows its number and its taker.
    const QString pasta = QString::fromStdString(ssltest::PastaTemp()) + QStringLiteral("/pdf-%1").arg(empresa_);
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    QTimer::singleShot(0, [pasta] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->setDirectory(pasta);
      d->selectFile(pasta);
      static_cast<QDialog*>(d)->accept();
    });
    ui_->clear();
    ui_->answer(false);  // the folder is not opened
    Menu("actSalvarPDF");
    const auto pdfs = QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << Textos();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pasta + u'/' + pdfs.first(), QStringLiteral("-")});
    texto.waitForFinished(60000);
    const std::string lido = texto.readAllStandardOutput().toStdString();
    EXPECT_THAT(lido, HasSubstr(Nfs("nfs_ds_numero_nfs")));
    EXPECT_THAT(lido, HasSubstr("CLINICA SAO JOSE"));
    // Both lines' services, the base of 185.00 + 50.00 with its ISS of 9.25 + 2.50, and the note's
    // total (250.00 less the 5.00 discount) over its net (less PIS 1.2025 and COFINS 5.55 withheld).
    for (const char* parte : {"CONSULTORIA EM TI", "SUPORTE TECNICO", "250,00", "235,00", "11,75", "6,75",
                              "VALOR TOTAL DA NOTA = R$ 245,00", "238,25"})
      EXPECT_THAT(lido, HasSubstr(parte)) << lido;
    EXPECT_THAT(Textos(), HasSubstr("Salvo com sucesso na pasta:"));
    // Its QR code leads to the municipality's page of this very note.
    EXPECT_THAT(QrDoPdf(pasta + u'/' + pdfs.first()),
                HasSubstr("autenticidade?numero=" + Nfs("nfs_ds_numero_nfs") + "&codigo=CV"));

    // "Imprimir NFSe" shows the DANFSe's preview.
    QString previa;
    {
      QTimer fecha;
      QObject::connect(&fecha, &QTimer::timeout, [&previa] {
        if (auto* w = QApplication::activeModalWidget()) {
          previa = w->windowTitle();
          w->close();
        }
      });
      fecha.start(50);
      Menu("actImprimir");
    }
    EXPECT_EQ(previa.toStdString(), "DANFSe");

    // "Enviar Email" proposes the taker's address and mails the XML and the DANFSe to the one
    // confirmed; an address with a line break is refused before anything goes out.
    QTemporaryDir caixa;
    qvfakes::FakeSmtp smtp(caixa.filePath("caixa").toStdString());
    const int porta = smtp.start();
    qv::core::SetContaEmailEmpresa([porta] {
      qv::core::TContaEmail c;
      c.smtp.host = "127.0.0.1";
      c.smtp.port = porta;
      c.smtp.security = qv::platform::SmtpSettings::Security::None;
      c.remetente = "nfse@empresa.test";
      return c;
    });
    const std::shared_ptr<void> semConta(nullptr, [](void*) { qv::core::SetContaEmailEmpresa(nullptr); });
    Dono("UPDATE pessoa SET pes_ds_email = 'clinica@cliente.test' WHERE pes_cd_pessoa = " + tomador_);
    ui_->clear();
    ui_->answerText(QStringLiteral("clinica@cliente.test\nBcc: outro@cliente.test"));
    Menu("actEnviarEmail");
    EXPECT_THAT(Textos(), HasSubstr("quebra de linha"));
    EXPECT_TRUE(smtp.messages().empty());
    ui_->clear();
    ui_->answerText(QStringLiteral("clinica@cliente.test"));
    Menu("actEnviarEmail");
    ASSERT_EQ(smtp.messages().size(), 1u) << Textos();
    ASSERT_FALSE(ui_->inputs().empty());
    EXPECT_EQ(ui_->inputs().back().proposto.toStdString(), "clinica@cliente.test");
    EXPECT_THAT(Textos(), HasSubstr("Email enviado com sucesso!"));
    const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
    for (const std::string& parte : {std::string("RCPT TO:<clinica@cliente.test>"),
                                     "Subject: NFSe-" + Nfs("nfs_ds_numero_nfs"), std::string("-nfse.xml"),
                                     std::string("-nfse.pdf")})
      EXPECT_THAT(eml, HasSubstr(parte));

    // An authorised note is neither changed nor sent again, nor substituted on this engine.
    ui_->clear();
    Janela().BT_EDITARClick();
    EXPECT_THAT(Textos(), HasSubstr("Este NFSe está Autorizado, não é possível realizar alterações. "));
    Janela().CancelaEdicao();
    ui_->clear();
    Menu("actSubstituicao");
    EXPECT_THAT(Textos(), HasSubstr("Função não disponível para o município"));

    ui_->clear();
    Menu("actCancelarNFSe");
    EXPECT_EQ(Nfs("nfs_cd_situacao"), "3") << Textos();
    EXPECT_THAT(Textos(), HasSubstr("NFS-e Cancelada com sucesso!"));
    EXPECT_EQ(StatusNaLista(), "Cancelado");

    // The accounting integration takes the cancelled note too, as module 3 under its key.
    qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
    auto rede = qv::core::ConfiguracaoRedeAtual();
    rede.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
    qv::core::SetConfiguracaoRede(rede);
    qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
    ui_->clear();
    Menu("actIntegraDominio");
    EXPECT_THAT(Textos(), HasSubstr(qv::app::kDominioNaoConfigurado));
    Dono("INSERT INTO contador (con_cd_empresa, con_fl_usa_dominio) VALUES (" + e_ + ", 'S')");
    // The user's next use of the menu is a new action: the accountant's flag, followed for the action,
    // is asked again.
    qv::core::TDAOConexao::NovaAcao();
    ui_->clear();
    ui_->answer(true);  // "Deseja realmente executar a operação?"
    Menu("actIntegraDominio");
    EXPECT_THAT(Textos(), HasSubstr("Procedimento finalizado"));
    const auto enviados = api.sentDocuments();
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].module, 3);
    EXPECT_EQ(std::to_string(enviados[0].document), Nfs("nfs_cd_nota_fiscal_servico"));
  }
  // The RPS number the municipality is asked for: São José do Alegre by the issue's year and the
  // number in eleven digits.
  virtual std::string ConsultaEsperada(const std::string& rps) const {
    return std::to_string(QDate::currentDate().year()) + std::string(11 - rps.size(), '0') + rps;
  }
  // What the QR code on the PDF's page reads, its image kept beside the window's screenshots.
  std::string QrDoPdf(const QString& pdf) {
    QDir().mkpath(QStringLiteral(QV_NFSE_ARTEFACTS));
    const QString imagem = QStringLiteral(QV_NFSE_ARTEFACTS "/danfse-%1").arg(municipio_);
    QProcess png;
    png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
                                          QStringLiteral("-singlefile"), pdf, imagem});
    png.waitForFinished(60000);
    QProcess leitor;
    leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), imagem + QStringLiteral(".png")});
    leitor.waitForFinished(60000);
    return leitor.readAllStandardOutput().toStdString();
  }
  std::unique_ptr<TForm_Cadastro_NFSe> janela_;
};

TEST_F(Form_Cadastro_NFSeTest, TheFirstNoteIsTypedSavedSentConsultedAndCancelledFromTheWindow) {
  EmiteConsultaECancela();
}

// A company of Serra: the engine sends in its own way and asks for the RPS by its number as it is.
class Form_Cadastro_NFSeSerraTest : public Form_Cadastro_NFSeTest {
 protected:
  Form_Cadastro_NFSeSerraTest() {
    municipio_ = 3205002;
    uf_ = "ES";
  }
  std::string ConsultaEsperada(const std::string& rps) const override { return rps; }
};

TEST_F(Form_Cadastro_NFSeSerraTest, TheFirstNoteIsTypedSavedSentConsultedAndCancelledFromTheWindow) {
  EmiteConsultaECancela();
}

// A line needs a registered service: the service look-up of a line offers "Incluir Novo", which opens
// the service register, so a company with no service registers one from where it stands.
// More notes than a page: the list shows 500 by number and counts them all; "Mais NFS-e" reads on
// after the last note read, each note once and in number order, with its status text.
// The caption a box has on its page: its form row's, or the label before it in a grid.
QString Legenda(QWidget* w) {
  auto* pai = w->parentWidget();
  if (!pai) return {};
  for (auto* l : pai->findChildren<QLayout*>()) {
    if (auto* f = qobject_cast<QFormLayout*>(l))
      if (auto* rotulo = qobject_cast<QLabel*>(f->labelForField(w))) return rotulo->text();
    if (auto* g = qobject_cast<QGridLayout*>(l); g && g->indexOf(w) >= 0) {
      int linha = 0, coluna = 0, a = 0, b = 0;
      g->getItemPosition(g->indexOf(w), &linha, &coluna, &a, &b);
      if (auto* item = coluna > 0 ? g->itemAtPosition(linha, coluna - 1) : nullptr)
        if (auto* rotulo = qobject_cast<QLabel*>(item->widget())) return rotulo->text();
    }
  }
  return {};
}

// ABRASF types every figure of a note and its lines as an amount (tsValor) but the rates
// (tsAliquota) and the quantity; the window shows each amount in reais, every one alike.
TEST_F(Form_Cadastro_NFSeTest, EveryAmountOfTheNoteAndItsLinesIsShownInReais) {
  NovaNota(true);
  Linha("7", "2", "10", "5");
  Clica("btnGravarItem");
  Filho<QLineEdit>("edtCodTomador")->setFocus();
  QApplication::processEvents();
  const QRegularExpression naoValor(QStringLiteral("^(Al[ií]q|Quantidade|CST)"));
  QStringList semReais, valores;
  for (auto* caixa : Janela().AbaDados()->findChildren<QLineEdit*>()) {
    // The editors declare no meta-object of their own: picked by their C++ type.
    auto* e = dynamic_cast<qv::core::gui::DbNumberEdit*>(caixa);
    if (!e) continue;
    const QString legenda = Legenda(e);
    EXPECT_FALSE(legenda.isEmpty()) << e->objectName().toStdString() << " has no caption";
    if (naoValor.match(legenda).hasMatch()) continue;
    valores << legenda;
    // An amount not known yet (what the national platform computes, before it does) shows nothing: its
    // field says it is money.
    const auto* campo = e->Campo();
    if (campo && campo->IsNull() && e->text().isEmpty()) {
      if (!campo->Currency) semReais << legenda + " (" + e->objectName() + "): not money";
      continue;
    }
    if (!e->text().startsWith(QStringLiteral("R$ ")))
      semReais << legenda + " (" + e->objectName() + "): \"" + e->text() + "\"";
  }
  EXPECT_GE(valores.size(), 20) << valores.join(", ").toStdString();
  EXPECT_TRUE(semReais.isEmpty()) << semReais.join("\n").toStdString();
  // The worked line's PIS 1.2025 and COFINS 5.55 in the totals, to the cent.
  EXPECT_EQ(Filho<QLineEdit>("edtTotalVALORPIS")->text(), QStringLiteral("R$ 1,20"));
  EXPECT_EQ(Filho<QLineEdit>("edtTotalVALORCOFINS")->text(), QStringLiteral("R$ 5,55"));
  QDir().mkpath(QStringLiteral(QV_NFSE_ARTEFACTS));
  Janela().resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/nfse-totais-em-reais.png")));
}

TEST_F(Form_Cadastro_NFSeTest, MoreNotesThanAPageAreReadAPageAtATimeByNumber) {
  // Keys of this company's own range, within a 32-bit key, shuffled against the numbers (7919 is
  // prime to 1203); every third note authorised, the others not processed.
  const std::string base = std::to_string(1000000000LL + (empresa_ % 100000) * 2000LL);
  Dono("INSERT INTO nfs (nfs_cd_nota_fiscal_servico, nfs_cd_numero, nfs_cd_serie, nfs_cd_situacao, nfs_dt_emissao, "
       "nfs_cd_natureza, nfs_cd_tomador, nfs_cd_pais, nfs_cd_empresa, nfs_cd_destino_oper, nfs_cd_tpnfse, "
       "nfs_fl_ambiente) SELECT " +
       base + " + (g * 7919) % 1203, g, '1', CASE WHEN g % 3 = 0 THEN " + std::to_string(kNFSeAutorizada) +
       " ELSE 0 END, CURRENT_DATE, 1, " + tomador_ + ", 1058, " + e_ + ", 1, 0, 2 FROM generate_series(1, 1203) g");
  auto& j = Janela();
  ASSERT_TRUE(j.Pesquisar());
  EXPECT_EQ(j.cdsPesquisa.RecordCount(), 500);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 500 de 1.203 NFS-e");
  auto* mais = j.findChild<QPushButton*>(QStringLiteral("btnMaisNFSe"));
  ASSERT_NE(mais, nullptr);
  mais->click();
  mais->click();
  ASSERT_EQ(j.cdsPesquisa.RecordCount(), 1203);
  EXPECT_EQ(j.TextoPagina().toStdString(), "Exibindo 1.203 de 1.203 NFS-e");
  EXPECT_FALSE(mais->isEnabled());
  std::vector<std::int64_t> lidos, esperado;
  std::vector<std::string> status;
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next()) {
    lidos.push_back(j.cdsPesquisa.FieldByName("NUMERO").AsInteger());
    status.push_back(j.cdsPesquisa.FieldByName("STATUS").AsString());
  }
  for (int n = 1; n <= 1203; ++n) esperado.push_back(n);
  EXPECT_EQ(lidos, esperado);
  EXPECT_EQ(status[1202], "Autorizado") << "number 1203, on the last page";
  EXPECT_EQ(status[1201], "Não Processado");

  // The bar taken to the list's end reads one page more each time, none past the last.
  ASSERT_TRUE(j.Pesquisar());
  EXPECT_EQ(qvtest::LinhasAoRolar(*j.Grid(), 3, [&j] { return j.cdsPesquisa.RecordCount(); }),
            (std::vector<int>{1000, 1203, 1203}));
  std::vector<std::int64_t> rolados;
  for (j.cdsPesquisa.First(); !j.cdsPesquisa.Eof(); j.cdsPesquisa.Next())
    rolados.push_back(j.cdsPesquisa.FieldByName("NUMERO").AsInteger());
  EXPECT_EQ(rolados, esperado) << "every note once, in number order";
}

TEST_F(Form_Cadastro_NFSeTest, TheServiceLookUpOfALineOffersToRegisterANewService) {
  NovaNota(true);
  Clica("btnAdicionarItem");
  bool ofereceu = false;
  std::string janela;
  qv::core::gui::teste::QuandoAberta([&](qv::core::gui::TForm_Pesquisa_v2& pesquisa) {
    auto* incluir = pesquisa.findChild<QPushButton*>(QStringLiteral("btnIncluir"));
    ofereceu = incluir && incluir->isEnabled() && incluir->text() == QStringLiteral("Incluir Novo");
    janela = qv::core::gui::TForm_Pesquisa_v2::JanelaCadastro("TServico");
    pesquisa.Cancelar();
  });
  Clica("btnPesquisaServico");
  EXPECT_TRUE(ofereceu);
  EXPECT_EQ(janela, "TForm_Cadastro_Servico");
}

TEST_F(Form_Cadastro_NFSeTest, EachRefusalOfANoteNotAuthorised) {
  NotaSalva(true);
  ASSERT_TRUE(Janela().Pesquisar()) << Textos();
  struct Caso {
    const char* acao;
    const char* texto;
  } casos[] = {{"actImprimir", "Somente NFSe(s) Autorizada(s) pode(m) ser Impressa(s)."},
               {"actSalvarPDF", "Não é possível exportar NFS-e cancelada."},
               {"actEnviarEmail", "Somente NFSe(s) Autorizada(s) pode(m) ser enviada(s) por email."}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.acao);
    ui_->clear();
    Menu(c.acao);
    EXPECT_THAT(Textos(), HasSubstr(c.texto));
  }
  // A note sent whose outcome is unknown may be held by the municipality.
  Dono("UPDATE nfs SET nfs_cd_situacao = 1 WHERE nfs_cd_empresa = " + e_);
  ui_->clear();
  Janela().BT_EXCLUIRClick();
  EXPECT_THAT(Textos(), HasSubstr("Consulte a NFSe antes de excluí-la."));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "1");

  // A note issued on the municipality's site is only recorded here: it is cancelled here alone.
  Dono("UPDATE nfs SET nfs_cd_situacao = 0, nfs_cd_emissaosite = 1 WHERE nfs_cd_empresa = " + e_);
  ASSERT_TRUE(Janela().Pesquisar());
  EXPECT_EQ(StatusNaLista(), "SITE");
  const auto pedidos = Municipio().fake->pedidos().size();
  Menu("actCancelarNFSe");
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "3");
  EXPECT_EQ(Municipio().fake->pedidos().size(), pedidos);
}

TEST_F(Form_Cadastro_NFSeTest, ANoteFromAServiceOrderIsLinkedInTheSameBatchAndReleasedWhenDeleted) {
  const std::string bem = Dono("INSERT INTO bem (bem_ds_descricao, bem_cd_empresa, bem_cd_cliente, bem_cd_tipobem) "
                               "VALUES ('SERVIDOR', " + e_ + ", " + tomador_ + ", 0) RETURNING bem_cd_bem");
  const std::string ordem = Dono(
      "INSERT INTO ordem_servico (ors_cd_numero_ordem_servico, ors_cd_empresa, ors_cd_destinatario, ors_cd_responsavel, "
      "ors_cd_operador, ors_cd_bem, ors_dt_emissao, ors_dt_entrega, ors_fl_status, ors_fl_statusfinanceiro, "
      "ors_vl_valorbruto, ors_vl_produtos, ors_vl_servico, ors_vl_valorliquido) VALUES (1, " + e_ + ", " + tomador_ +
      ", " + tomador_ + ", 1, " + bem + ", current_date, current_date, 'F', 'R', 50, 0, 50, 50) "
      "RETURNING ors_cd_ordem_servico");
  ASSERT_FALSE(ordem.empty());
  auto pelaOrdem = [&](std::int64_t codigo) {
    Janela().origem = {OrdemDeTeste(), codigo};
  };
  // An order that cannot be updated takes the whole save back.
  pelaOrdem(std::stoll(ordem) + 1000000);
  ui_->clear();
  NotaSalva(true);
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "0") << Textos();
  Janela().CancelaEdicao();

  pelaOrdem(std::stoll(ordem));
  const std::string nota = NotaSalva(true);
  ASSERT_FALSE(nota.empty()) << Textos();
  EXPECT_EQ(Nfs("nfs_fl_nfseviaordemservico"), "S");
  EXPECT_EQ(Valor("SELECT ors_cd_codnfse FROM ordem_servico WHERE ors_cd_ordem_servico = " + ordem), nota);

  ASSERT_TRUE(Janela().Pesquisar());
  ui_->answer(true);  // "Confirma exclusão?"
  Janela().BT_EXCLUIRClick();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "0") << Textos();
  EXPECT_EQ(Valor("SELECT ors_cd_codnfse FROM ordem_servico WHERE ors_cd_ordem_servico = " + ordem), "0");
}

TEST_F(Form_Cadastro_NFSeTest, TickingANumberFilterClearsAndLocksTheOthers) {
  auto& j = Janela();
  j.FiltroStatus()->setCurrentIndex(2);
  j.FiltroNumero(1)->setChecked(true);
  EXPECT_FALSE(j.FiltroData()->isChecked());
  EXPECT_EQ(j.FiltroStatus()->currentIndex(), 0);
  EXPECT_FALSE(j.FiltroStatus()->isEnabled());
  EXPECT_TRUE(j.NumeroFiltro(1)->isEnabled());
  EXPECT_FALSE(j.NumeroFiltro(0)->isEnabled());
  ui_->clear();
  EXPECT_FALSE(j.Pesquisar());
  EXPECT_THAT(Textos(), HasSubstr("Preenchimento do Número da NFS-e obrigatório!"));
  j.FiltroNumero(1)->setChecked(false);
  EXPECT_TRUE(j.FiltroStatus()->isEnabled());
  EXPECT_TRUE(j.NumeroFiltro(0)->isEnabled());
}

TEST_F(Form_Cadastro_NFSeTest, AServiceOrderFillsTheWindowWhichLinksTheOrderOnSave) {
  const std::string ordem = OrdemServico(2, "185");
  Janela();
  // The note as the order builds it with no window, then the window opened on it.
  qv::servicos::TNFSeEmMontagem m;
  MontaDaOrdem(m, ordem);
  EXPECT_EQ(m.nota->cdsDados.FieldByName("UF").AsString(), "MG");
  EXPECT_EQ(m.nota->cdsDados.FieldByName("CODMUNICIPIO").AsInteger(), 3163201);
  AbreNaJanela(m);
  EXPECT_EQ(Janela().cdsItens.RecordCount(), 1);
  EXPECT_DOUBLE_EQ(Janela().cdsDados.FieldByName("VALORLIQUIDO").AsFloat(), 188.2475);
  QDir().mkpath(QStringLiteral(QV_NFSE_ARTEFACTS));
  Janela().resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/nfse-montada-%1.png").arg(municipio_)));
  ui_->clear();
  Clica("btnSalvar");
  const std::string nota = Nfs("nfs_cd_nota_fiscal_servico");
  ASSERT_FALSE(nota.empty()) << Textos();
  EXPECT_EQ(Valor("SELECT ors_cd_codnfse FROM ordem_servico WHERE ors_cd_ordem_servico = " + ordem), nota);

  // Cancelled at the municipality, the note frees its order for a new one.
  ASSERT_TRUE(Janela().Pesquisar());
  ui_->answer(true);  // "Deseja gerar NFS-e?"
  Clica("btnEnvioSimplificado");
  ASSERT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();
  Menu("actCancelarNFSe");
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "3") << Textos();
  EXPECT_EQ(Valor("SELECT ors_cd_codnfse FROM ordem_servico WHERE ors_cd_ordem_servico = " + ordem), "0");
}

// A note built elsewhere while another is being typed in the open window: that window is asked as its
// closing asks; kept, it keeps its note and the built one is dropped; given up, the built note is a new
// window's and the typed one leaves nothing.
TEST_F(Form_Cadastro_NFSeTest, AnOpenNFSeWindowBeingTypedIsAskedBeforeABuiltNoteTakesItsPlace) {
  const std::string ordem = OrdemServico(4, "185");
  {
    qv::servicos::TNFSeEmMontagem m;
    MontaDaOrdem(m, ordem);
    AbreNaJanela(m);
  }
  Digita("edtCodIntermediario", QStringLiteral("1"));
  TForm_Cadastro_NFSe* digitando = &Janela();
  ASSERT_TRUE(digitando->NotaEmEdicao());
  ASSERT_EQ(digitando->cdsDados.FieldByName("NOMEINTERMEDIARIO").AsString(), "CLINICA SAO JOSE") << Textos();
  const auto abertas = [] {
    int n = 0;
    for (auto* w : QApplication::topLevelWidgets()) n += qobject_cast<TForm_Cadastro_NFSe*>(w) && w->isVisible();
    return n;
  };
  {
    SCOPED_TRACE("kept");
    qv::servicos::TNFSeEmMontagem m;
    MontaDaOrdem(m, ordem);
    ui_->clear();
    ui_->answer(false);  // "Deseja cancelar a operação?"
    EXPECT_ANY_THROW(qv::servicos::CriaJanelaNFSe()->AbreNaMontagem(m));
    EXPECT_THAT(Textos(), HasSubstr("Deseja cancelar a operação?"));
    EXPECT_TRUE(digitando->isVisible());
    EXPECT_TRUE(digitando->NotaEmEdicao());
    EXPECT_EQ(digitando->cdsDados.FieldByName("NOMEINTERMEDIARIO").AsString(), "CLINICA SAO JOSE");
    EXPECT_EQ(abertas(), 1);
  }
  {
    SCOPED_TRACE("given up");
    qv::servicos::TNFSeEmMontagem m;
    MontaDaOrdem(m, ordem);
    ui_->clear();
    ui_->answer(true);  // "Deseja cancelar a operação?"
    AbreNaJanela(m);
    EXPECT_THAT(Textos(), HasSubstr("Deseja cancelar a operação?"));
    EXPECT_EQ(abertas(), 1);
    EXPECT_TRUE(Janela().NotaEmEdicao());
    EXPECT_TRUE(Janela().cdsDados.FieldByName("NOMEINTERMEDIARIO").IsNull()) << "the typed note went";
    EXPECT_EQ(Janela().cdsItens.RecordCount(), 1);
  }
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "0") << Textos();
}

// A code typed into the taker's, the intermediary's or a line's service box is taken whichever way the
// user leaves it: by Tab, or by "Gravar" and "Salvar" clicked with the code still in the box. Taken by
// Enter only, the box showed a person or a service the record did not have and the note was saved
// without them.
TEST_F(Form_Cadastro_NFSeTest, ACodeTypedIsTakenByTabAndByTheSaveClickedWhileTyping) {
  NovaNota(true);
  auto* intermediario = Filho<QLineEdit>("edtCodIntermediario");
  Janela().activateWindow();
  intermediario->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(intermediario->hasFocus());
  QTest::keyClicks(intermediario, QStringLiteral("1"));
  QTest::keyClick(intermediario, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(Janela().cdsDados.FieldByName("NOMEINTERMEDIARIO").AsString(), "CLINICA SAO JOSE") << "taken by Tab";
  Clica("btnAdicionarItem");
  auto* servico = Filho<QLineEdit>("edtCodigoServico");
  servico->setFocus();
  servico->selectAll();
  QTest::keyClicks(servico, QStringLiteral("8"));
  ui_->clear();
  Clica("btnGravarItem");
  EXPECT_EQ(Janela().cdsItens.RecordCount(), 1) << Textos();
  EXPECT_EQ(Janela().cdsItens.FieldByName("DESCRICAOSERVICO").AsString(), "SUPORTE TECNICO");
  // The intermediary erased, typed again and "Salvar" clicked with the focus still in its box.
  intermediario->setFocus();
  intermediario->selectAll();
  QTest::keyClick(intermediario, Qt::Key_Backspace);
  EXPECT_TRUE(Janela().cdsDados.FieldByName("CODINTERMEDIARIO").IsNull()) << "erased, no intermediary";
  QTest::keyClicks(intermediario, QStringLiteral("1"));
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_EQ(Nfs("nfs_cd_intermediario"), tomador_) << Textos();
}

// A new line whose service code finds nothing (the search closed unpicked) stays open, as typed: its
// "Cancelar" leaves no line behind, and the note has none to refuse.
TEST_F(Form_Cadastro_NFSeTest, ANewLineWhoseServiceIsNotFoundStaysOpenAndItsCancelLeavesNoLine) {
  NovaNota(true);
  Clica("btnAdicionarItem");
  qv::core::gui::teste::QuandoAberta([](qv::core::gui::TForm_Pesquisa_v2& pesquisa) { pesquisa.Cancelar(); });
  Digita("edtCodigoServico", QStringLiteral("99"));
  EXPECT_TRUE(Janela().ItemAberto()) << "the line is still being typed";
  EXPECT_TRUE(Janela().cdsItens.FieldByName("CODSERVICO").IsNull());
  Clica("btnCancelarItem");
  EXPECT_EQ(Janela().cdsItens.RecordCount(), 0);
  // The note goes without a line the user gave up.
  Linha("8", "1", "0", "0");
  Clica("btnGravarItem");
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs_item JOIN nfs ON nsi_cd_nota_fiscal_servico = nfs_cd_nota_fiscal_servico "
                  "WHERE nfs_cd_empresa = " + e_), "1") << Textos();
}

// A new note given up is no row of the window, whether it came built from a service order or a
// refused save posted it; built again, it is saved as one note.
TEST_F(Form_Cadastro_NFSeTest, ANoteFromAServiceOrderGivenUpLeavesNoRowAndBuiltAgainIsSavedOnce) {
  const std::string ordem = OrdemServico(3, "185");
  Janela();
  auto semLinha = [this](const char* quando) {
    EXPECT_EQ(Janela().cdsDados.RecordCount(), 0) << quando;
    EXPECT_EQ(Janela().cdsItens.RecordCount(), 0) << quando;
    EXPECT_FALSE(Janela().NotaEmEdicao()) << quando;
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "0") << quando << Textos();
  };
  auto cancela = [this] {
    ui_->answer(true);  // "Deseja cancelar a operação?"
    Clica("btnCancelar");
  };
  {
    qv::servicos::TNFSeEmMontagem m;
    MontaDaOrdem(m, ordem);
    AbreNaJanela(m);
    cancela();
    semLinha("built, then cancelled");
  }
  {
    qv::servicos::TNFSeEmMontagem m;
    MontaDaOrdem(m, ordem);
    AbreNaJanela(m);
    // An order that cannot be updated refuses the save, which posted the row first.
    Janela().origem.codigo = std::stoll(ordem) + 1000000;
    ui_->clear();
    Clica("btnSalvar");
    EXPECT_TRUE(Janela().NotaEmEdicao()) << "a refused save keeps the note open";
    cancela();
    semLinha("refused, then cancelled");
  }
  qv::servicos::TNFSeEmMontagem m;
  MontaDaOrdem(m, ordem);
  AbreNaJanela(m);
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "1") << Textos();
  // The worked line (ABRASF): base 200 - 10 - 5 = 185; net 200 - PIS 1.2025 - COFINS 5.55 - 5 = 188.2475.
  EXPECT_EQ(Nfs("nfs_vl_base_calculo = 185 AND nfs_vl_servico_liquido = 188.2475"), "True");
  EXPECT_EQ(Nfs("nfs_cd_numero"), "1") << "the first number, as no note was saved before";
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs_item JOIN nfs ON nsi_cd_nota_fiscal_servico = nfs_cd_nota_fiscal_servico "
                  "WHERE nfs_cd_empresa = " + e_), "1");
  EXPECT_EQ(Valor("SELECT ors_cd_codnfse FROM ordem_servico WHERE ors_cd_ordem_servico = " + ordem),
            Nfs("nfs_cd_nota_fiscal_servico"));
}

// Closing the window opens again the window of the document its note was built from (the one its
// origin's description names), once; a window whose note was typed here opens none.
TEST_F(Form_Cadastro_NFSeTest, ClosingOpensAgainTheWindowOfTheDocumentTheNoteWasBuiltFrom) {
  std::vector<QPointer<QWidget>> abertas;
  qv::core::gui::TRegistroJanelas::Registra(
      "TForm_Cadastro_OrdemServico",
      [&abertas](QWidget*) -> QWidget* {
        abertas.emplace_back(new QWidget);
        return abertas.back();
      },
      false);
  Janela().close();
  EXPECT_EQ(abertas.size(), 0u) << "no note built from a document";
  janela_.reset();
  const std::string ordem = OrdemServico(3, "185");
  qv::servicos::TNFSeEmMontagem m;
  MontaDaOrdem(m, ordem);
  AbreNaJanela(m);
  ui_->clear();
  Clica("btnSalvar");
  ASSERT_EQ(Valor("SELECT ors_cd_codnfse FROM ordem_servico WHERE ors_cd_ordem_servico = " + ordem),
            Nfs("nfs_cd_nota_fiscal_servico"))
      << Textos();
  Janela().close();
  EXPECT_EQ(abertas.size(), 1u) << "the order's window";
  Janela().close();
  EXPECT_EQ(abertas.size(), 1u) << "once";
  qv::core::gui::TRegistroJanelas::Remove("TForm_Cadastro_OrdemServico");
  for (auto& w : abertas) delete w.data();
}

TEST_F(Form_Cadastro_NFSeTest, AReceivableTitleFillsTheWindowWhichLinksTheTitleOnSave) {
  const std::string titulo = Dono(
      "INSERT INTO titulo_receber (tre_cd_cliente, tre_vl_titulo_receber, tre_ds_numero_titulo, tre_ds_titulo_receber, "
      "tre_fl_status, tre_dt_titulo_receber, tre_dt_vencimento, tre_cd_empresa) VALUES (" + tomador_ +
      ", 200, 'NFS-1', 'CONSULTORIA', 'A', current_date, current_date, " + e_ + ") RETURNING tre_cd_titulo_receber");
  ASSERT_FALSE(titulo.empty());
  const std::string servico = ServicoSete();
  Janela();
  // The note as the title builds it with no window, then the window opened on it.
  qv::servicos::TNFSeEmMontagem m;
  m.origem = {TituloDeTeste(), std::stoll(titulo)};
  m.Inicia(qv::servicos::LePadroesNovaNFSe(m.origem.tipo), 1);
  m.IncluiItem({{"CONTROLE", "1"}, {"CODSERVICO", servico}, {"CNAE", cnae_}, {"CODMUNICIPAL", "0107"},
                {"DESCRICAOSERVICO", "CONSULTORIA EM TI"}, {"QUANTIDADE", "1"}, {"VALORSERVICO", "200"},
                {"VALORDEDUCAO", "0"}, {"DESCONTOINCONDICIONADO", "0"}, {"ALIQUOTA", "5"}, {"ISSRETIDO", "N"}});
  AbreNaJanela(m);
  ASSERT_EQ(Janela().cdsItens.RecordCount(), 1);
  // ABRASF: base = 200 - 0 - 0; ISS = 200 x 5% = 10.
  EXPECT_DOUBLE_EQ(Janela().cdsDados.FieldByName("BASECALCULO").AsFloat(), 200);
  EXPECT_DOUBLE_EQ(Janela().cdsDados.FieldByName("VALORISS").AsFloat(), 10);
  ui_->clear();
  Clica("btnSalvar");
  const std::string nota = Nfs("nfs_cd_nota_fiscal_servico");
  ASSERT_FALSE(nota.empty()) << Textos();
  EXPECT_EQ(Nfs("nfs_fl_nfseviatituloreceber || nfs_fl_nfseviaordemservico"), "SN");
  EXPECT_EQ(Valor("SELECT tre_cd_codnfse FROM titulo_receber WHERE tre_cd_titulo_receber = " + titulo), nota);
}

TEST_F(Form_Cadastro_NFSeTest, DeletingTheMiddleLineRenumbersAndTotalsAndANoteWithoutTakerIsNotSaved) {
  NovaNota(true);
  for (const char* servico : {"8", "7", "8"}) {
    Linha(servico, "1", "0", "0");
    Clica("btnGravarItem");
  }
  auto& itens = Janela().cdsItens;
  ASSERT_EQ(itens.RecordCount(), 3);
  ASSERT_TRUE(itens.Locate("CONTROLE", {qv::data::Variant(2)}));
  Clica("btnExcluirItem");
  std::string controles;
  for (itens.First(); !itens.Eof(); itens.Next()) controles += itens.FieldByName("CONTROLE").AsString() + " ";
  EXPECT_EQ(controles, "1 2 ");
  EXPECT_DOUBLE_EQ(Janela().cdsDados.FieldByName("VALORSERVICO").AsFloat(), 100.0);

  // The taker's code typed away.
  auto* tomador = Filho<QLineEdit>("edtCodTomador");
  tomador->setFocus();
  tomador->selectAll();
  QTest::keyClick(tomador, Qt::Key_Backspace);
  EXPECT_TRUE(Janela().cdsDados.FieldByName("NOMETOMADOR").IsNull());
  EXPECT_TRUE(Janela().cdsDados.FieldByName("CODTOMADOR").IsNull());
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_THAT(Textos(), HasSubstr("Informe o Tomador da NFS-e."));
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "0");
}

TEST_F(Form_Cadastro_NFSeTest, ANoteOpenedAgainKeepsItsLinesAndSavesTheChangedOnes) {
  const std::string nota = NotaSalva(true);
  ASSERT_FALSE(nota.empty()) << Textos();
  auto itens = [&] {
    return Valor("SELECT COUNT(*) || '/' || COALESCE(SUM(nsi_vl_servico), 0) FROM nfs_item WHERE "
                 "nsi_cd_nota_fiscal_servico = " + nota);
  };
  EXPECT_EQ(itens(), "1/50");
  ASSERT_TRUE(Janela().Pesquisar());
  Janela().BT_EDITARClick();
  ASSERT_EQ(Janela().cdsItens.RecordCount(), 1) << Textos();
  Linha("7", "1", "0", "0");
  Clica("btnGravarItem");
  ui_->clear();
  Clica("btnSalvar");
  EXPECT_EQ(itens(), "2/150") << Textos();
  EXPECT_EQ(Nfs("nfs_vl_servico"), "150");

  ASSERT_TRUE(Janela().Pesquisar());
  Janela().BT_EDITARClick();
  ASSERT_TRUE(Janela().cdsItens.Locate("CONTROLE", {qv::data::Variant(1)}));
  Clica("btnExcluirItem");
  Clica("btnSalvar");
  EXPECT_EQ(itens(), "1/100") << Textos();
  EXPECT_EQ(Nfs("nfs_vl_servico"), "100");
}

// With "Imprime" alone ticked in "Envio Simplificado", the issue ends on the note's DANFSe preview,
// and no mail is offered.
TEST_F(Form_Cadastro_NFSeTest, AnIssueWithImprimeTickedShowsTheDanfseAndOffersNoMail) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  cfg.NFSe().Setconfiguracaoenvio(";0");
  cfg.MontaJsonSecao("NFSE");
  cfg.Salva();
  NotaSalva(true);
  ASSERT_TRUE(Janela().Pesquisar());
  QString previa;
  QTimer fecha;
  QObject::connect(&fecha, &QTimer::timeout, [&previa] {
    if (auto* w = QApplication::activeModalWidget()) {
      previa = w->windowTitle();
      w->close();
    }
  });
  fecha.start(50);
  ui_->clear();
  ui_->answer(true);  // "Deseja gerar NFS-e?"
  Clica("btnEnvioSimplificado");
  fecha.stop();
  ASSERT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();
  EXPECT_EQ(previa.toStdString(), "DANFSe");
  EXPECT_THAT(Textos(), Not(HasSubstr("Deseja enviar Email do documento?")));
}

// A company of a municipality neither engine knows: the send is refused in the engine's words
// before anything is filled or sent, and the note stays as it was.
class Form_Cadastro_NFSeSemParametrosTest : public Form_Cadastro_NFSeTest {
 protected:
  Form_Cadastro_NFSeSemParametrosTest() {
    municipio_ = 3550308;
    uf_ = "SP";
  }
};

TEST_F(Form_Cadastro_NFSeSemParametrosTest, ASendIsRefusedAndTheNoteKept) {
  NotaSalva(true);
  ASSERT_TRUE(Janela().Pesquisar());
  const auto antes = Municipio().fake->pedidos().size();
  ui_->clear();
  ui_->answer(true);  // "Deseja gerar NFS-e?"
  Clica("btnEnvioSimplificado");
  EXPECT_THAT(Textos(), HasSubstr("Código do Município [3550308] não Encontrado."));
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "0");
  EXPECT_EQ(Municipio().fake->pedidos().size(), antes);
}

// A company of Porto Alegre, on the classic engine: the batch goes out, is queried after the pause
// and kept as sent while the municipality still processes it; "Consultar" then finds it processed
// ("4") and the note authorised; its DANFSe is previewed, saved and mailed, and it is cancelled.
class Form_Cadastro_NFSeClassicoTest : public Form_Cadastro_NFSeTest {
 protected:
  Form_Cadastro_NFSeClassicoTest() {
    municipio_ = 4314902;
    uf_ = "RS";
  }
  // How many batches the municipality received.
  int Lotes() {
    int n = 0;
    for (const auto& p : Municipio().fake->pedidos())
      n += p.caminho == "/portoalegre/abrasf" && p.mensagem.find("EnviarLoteRpsEnvio") != std::string::npos;
    return n;
  }
  void Seleciona(const std::string& codigo) {
    ASSERT_TRUE(Janela().Pesquisar());
    for (Janela().cdsPesquisa.First(); !Janela().cdsPesquisa.Eof(); Janela().cdsPesquisa.Next())
      if (Janela().cdsPesquisa.FieldByName("CODIGO").AsString() == codigo) return;
    FAIL() << "nota " << codigo << " fora da lista";
  }
};

TEST_F(Form_Cadastro_NFSeClassicoTest, TheBatchIsSentPolledAuthorisedPrintedMailedAndCancelledFromTheWindow) {
  NovaNota(true);
  Linha("7", "2", "10", "5");
  Clica("btnGravarItem");
  Clica("btnSalvar");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "1") << Textos();
  ASSERT_TRUE(Janela().Pesquisar());

  ui_->clear();
  ui_->answer(true);  // "Deseja gerar NFS-e?"
  Clica("btnEnvioSimplificado");
  EXPECT_EQ(pausas_, std::vector<unsigned>{5000}) << "the pause before the batch query";
  ASSERT_EQ(Nfs("nfs_cd_situacao"), "1") << Textos();
  EXPECT_FALSE(Nfs("nfs_ds_protocolo").empty());
  EXPECT_NE(Nfs("nfs_cd_lote"), "");
  EXPECT_EQ(StatusNaLista(), "Enviado");
  EXPECT_EQ(Lotes(), 1);
  EXPECT_THAT(Textos(), HasSubstr("Lote em processamento. Aguarde alguns segundos e consulte a nota."));
  // The batch kept is the one that went out, from the company's own counter.
  bool mesmoLote = false;
  for (const auto& p : Municipio().fake->pedidos())
    mesmoLote = mesmoLote || p.mensagem.find("<NumeroLote>" + Nfs("nfs_cd_lote") + "</NumeroLote>") != std::string::npos;
  EXPECT_TRUE(mesmoLote) << Nfs("nfs_cd_lote");

  // Sending again while the batch is being processed asks for it instead of issuing the RPS twice.
  ui_->clear();
  ui_->answer(true);
  Clica("btnEnvioSimplificado");
  ASSERT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();
  EXPECT_EQ(Lotes(), 1);
  EXPECT_FALSE(Nfs("nfs_ds_numero_nfs").empty());
  EXPECT_THAT(Nfs("nfs_tx_xml"), HasSubstr(Nfs("nfs_ds_numero_nfs")));
  EXPECT_THAT(Textos(), HasSubstr("Situação: 4"));
  EXPECT_EQ(StatusNaLista(), "Autorizado");

  ui_->clear();
  Menu("actConsultar");
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();

  // "Imprimir NFSe" shows the DANFSe's preview.
  QString previa;
  {
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [&previa] {
      if (auto* w = QApplication::activeModalWidget()) {
        previa = w->windowTitle();
        w->close();
      }
    });
    fecha.start(50);
    ui_->clear();
    Menu("actImprimir");
  }
  EXPECT_FALSE(previa.isEmpty()) << Textos();

  // "Salvar PDF": the note's number and taker on the page.
  const QString pasta = QString::fromStdString(ssltest::PastaTemp()) + QStringLiteral("/pdf-classico-%1").arg(empresa_);
  QDir(pasta).removeRecursively();
  QDir().mkpath(pasta);
  QTimer::singleShot(0, [pasta] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    d->setDirectory(pasta);
    d->selectFile(pasta);
    static_cast<QDialog*>(d)->accept();
  });
  ui_->clear();
  ui_->answer(false);
  Menu("actSalvarPDF");
  const auto pdfs = QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files);
  ASSERT_EQ(pdfs.size(), 1) << Textos();
  QProcess texto;
  texto.start(QStringLiteral("pdftotext"), {pasta + u'/' + pdfs.first(), QStringLiteral("-")});
  texto.waitForFinished(60000);
  const std::string lido = texto.readAllStandardOutput().toStdString();
  EXPECT_THAT(lido, HasSubstr(Nfs("nfs_ds_numero_nfs")));
  EXPECT_THAT(lido, HasSubstr("CLINICA SAO JOSE"));
  // The returned note names its provider by CNPJ only and carries no items: the page shows the company's
  // name and the service described.
  EXPECT_THAT(lido, HasSubstr(dao_->CampoEmpresa("RAZAO"))) << lido;
  EXPECT_THAT(lido, HasSubstr("CONSULTORIA EM TI")) << lido;
  // The municipality tells in the note's other information where it is checked: the QR code leads there.
  EXPECT_THAT(QrDoPdf(pasta + u'/' + pdfs.first()),
              HasSubstr("http://nfse.portoalegre.test/consulta?numero=" + Nfs("nfs_ds_numero_nfs") + "&codigo=CV"));

  // "Enviar Email": one message with the XML and the DANFSe.
  QTemporaryDir caixa;
  qvfakes::FakeSmtp smtp(caixa.filePath("caixa").toStdString());
  const int porta = smtp.start();
  qv::core::SetContaEmailEmpresa([porta] {
    qv::core::TContaEmail c;
    c.smtp.host = "127.0.0.1";
    c.smtp.port = porta;
    c.smtp.security = qv::platform::SmtpSettings::Security::None;
    c.remetente = "nfse@empresa.test";
    return c;
  });
  const std::shared_ptr<void> semConta(nullptr, [](void*) { qv::core::SetContaEmailEmpresa(nullptr); });
  ui_->clear();
  ui_->answerText(QStringLiteral("clinica@cliente.test"));
  Menu("actEnviarEmail");
  ASSERT_EQ(smtp.messages().size(), 1u) << Textos();
  const std::string eml = qv::text::LeArquivo(smtp.messages()[0]).value_or("");
  for (const std::string& parte : {"Subject: NFSe-" + Nfs("nfs_ds_numero_nfs"), std::string("-nfse.xml"),
                                   std::string("-nfse.pdf")})
    EXPECT_THAT(eml, HasSubstr(parte));

  // Several notes' XML in one message: none chosen is refused before any address is asked.
  {
    TNFSe nota;
    ASSERT_TRUE(nota.Read(Nfs("nfs_cd_nota_fiscal_servico")));
    ui_->clear();
    EXPECT_FALSE(TNFSeUtil().EnviaEmailVariosXml({}));
    EXPECT_THAT(Textos(), HasSubstr("É necessário selecionar ao menos um NFS-e"));
    EXPECT_TRUE(ui_->inputs().empty());
    ui_->answerText(QStringLiteral("contador@cliente.test"));
    EXPECT_TRUE(TNFSeUtil().EnviaEmailVariosXml({&nota})) << Textos();
    ASSERT_EQ(smtp.messages().size(), 2u);
    const std::string varios = qv::text::LeArquivo(smtp.messages()[1]).value_or("");
    for (const std::string& parte : {std::string("RCPT TO:<contador@cliente.test>"), std::string("Subject: Envio de NFS-e"),
                                     std::string("-nfse.xml")})
      EXPECT_THAT(varios, HasSubstr(parte));
    EXPECT_THAT(varios, Not(HasSubstr("-nfse.pdf")));
    EXPECT_THAT(Textos(), HasSubstr("Email enviado com Sucesso!"));
  }

  ui_->clear();
  Menu("actCancelarNFSe");
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "3") << Textos();
  EXPECT_THAT(Textos(), HasSubstr("NFS-e Cancelada com sucesso!"));
  EXPECT_EQ(StatusNaLista(), "Cancelado");
}

// "Substituição" > "Incluir" on an authorised note starts a copy of it, lines included, under a
// number of its own; sent, it replaces the old note at the municipality in one request, and the
// old one is cancelled here.
// A municipality that has processed the batch by the program's first query: the send itself
// authorises the note and, with "Imprime" ticked, shows its DANFSe.
TEST_F(Form_Cadastro_NFSeClassicoTest, ABatchProcessedByTheFirstQueryIsAuthorisedAndPrintedBySendingIt) {
  const std::string pasta = ssltest::PastaTemp() + "/municipio-nfse";
  std::string erro;
  ssltest::GravarArquivo(pasta + "/na-primeira.ini",
                         "[/portoalegre/abrasf]\nestilo=soap12\nabrasf=2\nassinar=LoteRps\nprocessa=1\n");
  ASSERT_TRUE(Municipio().fake->carregaPersonalidade(pasta + "/na-primeira.ini", erro)) << erro;
  const std::shared_ptr<void> volta(nullptr, [pasta](void*) {
    std::string e;
    Municipio().fake->carregaPersonalidade(pasta + "/municipio.ini", e);
  });
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  cfg.NFSe().Setconfiguracaoenvio(";0");
  cfg.MontaJsonSecao("NFSE");
  cfg.Salva();
  NotaSalva(true);
  ASSERT_TRUE(Janela().Pesquisar());
  QString previa;
  QTimer fecha;
  QObject::connect(&fecha, &QTimer::timeout, [&previa] {
    if (auto* w = QApplication::activeModalWidget()) {
      previa = w->windowTitle();
      w->close();
    }
  });
  fecha.start(50);
  ui_->clear();
  ui_->answer(true);  // "Deseja gerar NFS-e?"
  Clica("btnEnvioSimplificado");
  fecha.stop();
  ASSERT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();
  EXPECT_EQ(Lotes(), 1);
  EXPECT_FALSE(Nfs("nfs_ds_numero_nfs").empty());
  EXPECT_THAT(Textos(), HasSubstr("Nota Número: " + Nfs("nfs_ds_numero_nfs")));
  EXPECT_EQ(previa.toStdString(), "DANFSe");
  EXPECT_THAT(Textos(), Not(HasSubstr("Deseja enviar Email do documento?")));
}

TEST_F(Form_Cadastro_NFSeClassicoTest, ASubstitutingNoteCopiesTheOldOneAndReplacesItWhenSent) {
  const std::string antiga = NotaSalva(true);
  ASSERT_TRUE(Janela().Pesquisar());
  ui_->answer(true);
  Clica("btnEnvioSimplificado");
  ui_->answer(true);
  Clica("btnEnvioSimplificado");
  ASSERT_EQ(Valor("SELECT nfs_cd_situacao FROM nfs WHERE nfs_cd_nota_fiscal_servico = " + antiga), "2") << Textos();
  const std::string numeroAntigo = Valor("SELECT nfs_ds_numero_nfs FROM nfs WHERE nfs_cd_nota_fiscal_servico = " + antiga);

  Seleciona(antiga);
  ui_->clear();
  Menu("actSubstituicao");
  ASSERT_TRUE(Janela().NotaEmEdicao()) << Textos();
  EXPECT_EQ(Janela().cdsDados.FieldByName("TIPONFSE").AsInteger(), 1);
  EXPECT_EQ(Janela().cdsDados.FieldByName("NUMERO").AsInteger(), 2);
  EXPECT_EQ(Janela().cdsDados.FieldByName("NUMERORPS").AsInteger(), 1);
  EXPECT_EQ(Janela().cdsDados.FieldByName("NOMETOMADOR").AsString(), "CLINICA SAO JOSE");
  EXPECT_EQ(Janela().cdsItens.RecordCount(), 1);
  Clica("btnSalvar");
  const std::string nova = Nfs("nfs_cd_nota_fiscal_servico");
  ASSERT_NE(nova, antiga) << Textos();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM nfs_item WHERE nsi_cd_nota_fiscal_servico = " + nova), "1");
  EXPECT_EQ(Valor("SELECT nfs_cd_nfse_substituida FROM nfs WHERE nfs_cd_nota_fiscal_servico = " + nova), antiga);

  Seleciona(nova);
  ui_->clear();
  ui_->answer(true);  // "Deseja gerar NFS-e?"
  Clica("btnEnvioSimplificado");
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();
  EXPECT_FALSE(Nfs("nfs_ds_numero_nfs").empty());
  EXPECT_NE(Nfs("nfs_ds_numero_nfs"), numeroAntigo);
  EXPECT_THAT(Textos(), HasSubstr("Retorno da Substituição:"));
  EXPECT_EQ(Valor("SELECT nfs_cd_situacao FROM nfs WHERE nfs_cd_nota_fiscal_servico = " + antiga), "3");
  EXPECT_EQ(Lotes(), 1) << "the substitution is a request of its own, not a batch";
  bool pediu = false;
  for (const auto& p : Municipio().fake->pedidos())
    pediu = pediu || (p.mensagem.find("SubstituirNfseEnvio") != std::string::npos &&
                      p.mensagem.find("<Numero>" + numeroAntigo + "</Numero>") != std::string::npos);
  EXPECT_TRUE(pediu);

  // Consulting the substituting note asks for the replaced one and keeps both as they are.
  Seleciona(nova);
  ui_->clear();
  Menu("actConsultar");
  EXPECT_THAT(Textos(), Not(HasSubstr("Erro na NFSE")));
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "2");
  EXPECT_EQ(Valor("SELECT nfs_cd_situacao FROM nfs WHERE nfs_cd_nota_fiscal_servico = " + antiga), "3");
}

// A company of Santa Maria, on the national standard: a repair of machines (LC 116 item 14.01, NBS
// 1.2001.10.00) done at its taker's in Porto Alegre (indicator 050102, the taker's address), typed in the
// window, whose page IBS/CBS names the place of the operation; sent by "Envio Simplificado" to the national
// platform's stand-in, which authorises it with the IBS and the CBS; the DPS carries the group, valid against
// the layout's schema and signed, and the note keeps what the platform computed. Worked by hand from the
// layout's formulas (annex VI) and the rates of 2027 (IBS of the state and of the municipality 0.05 % each,
// LC 214/2025 art. 344; CBS 8.8 %, the development installation's, of no act): service 1,000.00, ISS 5 %
// 50.00, base 950.00, IBS 0.475 to the cent by the ABNT rule 0.48 for each sphere, CBS 83.60, total
// 1,000.00 + 83.60 + 0.96 = 1,084.56.
class Form_Cadastro_NFSeNacionalTest : public Form_Cadastro_NFSeTest {
 protected:
  Form_Cadastro_NFSeNacionalTest() { NoPadraoNacional(); }
  void SetUp() override {
    Form_Cadastro_NFSeTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    Dono("INSERT INTO pessoa_juridica (pju_cd_pessoa, pju_ds_cnpj, pju_ds_razaosocial) VALUES (" + tomador_ +
         ", '11444777000161', 'CLINICA SAO JOSE')");
    Dono("UPDATE pessoa SET pes_fl_tipopessoa = 'J' WHERE pes_cd_pessoa = " + tomador_);
    Dono("INSERT INTO pessoa_endereco (end_cd_pessoa, end_ds_logradouro, end_cd_numero, end_ds_bairro, end_ds_uf, "
         "end_ds_cep, end_cd_municipio, end_fl_endereco_principal) VALUES (" + tomador_ +
         ", 'AVENIDA BORGES DE MEDEIROS', 1501, 'CENTRO', 'RS', '90119900', 4314902, true)");
    Dono("INSERT INTO servico (tse_ds_descricao, tse_ds_municipal, tse_cd_codigo_externo, tse_vl_valor, "
         "tse_vl_aliquota_iss, tse_cd_cnae, tse_fl_issretido, tse_cd_empresa, tse_cd_nbs, tse_cd_servicotipo, "
         "tse_ds_indop, tse_ds_cst_ibscbs, tse_ds_cclasstrib) SELECT 'MANUTENCAO DE MAQUINAS', '1401', 9, 1000, 5, " +
         cnae_ + ", 'N', " + e_ + ", 120011000, sev_cd_servicotipo, '050102', '000', '000001' "
         "FROM auxiliares.servico_tipo WHERE sev_ds_numero = '14.01'");
  }
};

TEST_F(Form_Cadastro_NFSeNacionalTest, ANoteToATakerInAnotherMunicipalityCarriesItsIbsAndCbs) {
  NovaNota(true);
  Linha("9", "1", "0", "0");
  EXPECT_EQ(Filho<QLineEdit>("edtCodigoNbs")->text(), QStringLiteral("1.2001.10.00"));
  Clica("btnGravarItem");
  // The page of the reform: the note takes its service's indicator and codes, and names the place.
  auto* paginas = Janela().PaginasDados();
  ASSERT_NE(paginas, nullptr);
  auto* pagina = Janela().findChild<QWidget*>(QStringLiteral("tsIbsCbsNFSe"));
  ASSERT_NE(pagina, nullptr);
  paginas->setCurrentWidget(pagina);
  QApplication::processEvents();
  EXPECT_TRUE(Filho<QComboBox>("lcbIndicadorOperacao")->currentText().startsWith(QStringLiteral("050102 - ")))
      << Filho<QComboBox>("lcbIndicadorOperacao")->currentText().toStdString();
  EXPECT_EQ(Filho<QComboBox>("lcbIndicadorOperacao")->count(), 4) << "the indicators of 14.01 with its NBS";
  EXPECT_EQ(Filho<QLabel>("lblIndicadorOperacao")->text(),
            QStringLiteral("Local da operação: Endereço do adquirente - Porto Alegre/RS (4314902)"));
  EXPECT_TRUE(Filho<QComboBox>("lcbClassificacaoIbsCbsNFSe")->currentText().startsWith(QStringLiteral("000001 - ")));
  QDir().mkpath(QStringLiteral(QV_NFSE_ARTEFACTS));
  Janela().resize(1024, 640);
  QApplication::processEvents();
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/nfse-nacional-ibscbs.png")));
  ui_->clear();
  Clica("btnSalvar");
  ASSERT_EQ(Valor("SELECT COUNT(*) FROM nfs WHERE nfs_cd_empresa = " + e_), "1") << Textos();
  EXPECT_EQ(Nfs("nfs_ds_indop || ' ' || nfs_ds_cst_ibscbs || '/' || nfs_ds_cclasstrib"), "050102 000/000001");
  ASSERT_TRUE(Janela().Pesquisar());

  ui_->clear();
  ui_->answer(true);  // "Deseja gerar NFS-e?"
  Clica("btnEnvioSimplificado");
  ASSERT_EQ(Nfs("nfs_cd_situacao"), "2") << Textos();
  EXPECT_EQ(Nfs("length(nfs_ds_protocolo)"), "50") << "the national note's key";
  EXPECT_EQ(Nfs("nfs_cd_local_incidencia_ibscbs || ' ' || nfs_ds_local_incidencia_ibscbs || ' ' || "
                "nfs_ds_uf_incidencia_ibscbs"),
            "4314902 Porto Alegre RS");
  EXPECT_EQ(Nfs("nfs_vl_base_ibscbs::numeric(15,2) || ' ' || nfs_vl_ibsuf::numeric(15,2) || ' ' || "
                "nfs_vl_ibsmun::numeric(15,2) || ' ' || nfs_vl_ibs::numeric(15,2) || ' ' || nfs_vl_cbs::numeric(15,2) || "
                "' ' || nfs_vl_total_nfse::numeric(15,2)"),
            "950.00 0.48 0.48 0.96 83.60 1084.56");
  EXPECT_EQ(Nfs("nfs_pc_aliquota_ibsuf::numeric(5,2) || ' ' || nfs_pc_aliquota_ibsmun::numeric(5,2) || ' ' || "
                "nfs_pc_aliquota_cbs::numeric(5,2) || ' ' || nfs_pc_aliquota_efetiva_cbs::numeric(5,2)"),
            "0.05 0.05 8.80 8.80");
  // The month's reading of the reform's documents sees it as a debit at the taker's town.
  EXPECT_EQ(Valor("SELECT origem || ' ' || sentido || ' ' || length(chave) || ' ' || uf || ' ' || codmunicipio || ' ' || "
                  "valorbc::numeric(15,2) || ' ' || valoribsuf::numeric(15,2) || ' ' || valoribsmun::numeric(15,2) || "
                  "' ' || valorcbs::numeric(15,2) FROM relatorio.ibscbs_nfse WHERE codempresa = " + e_),
            "NFS-e D 50 RS 4314902 950.00 0.48 0.48 83.60");
  // The DPS as the platform got it: its group, valid against the schema written from the layout, signed.
  std::string dps;
  for (const auto& p : Municipio().fake->pedidos())
    if (p.caminho == "/SefinNacional/nfse") dps = p.mensagem;
  ASSERT_FALSE(dps.empty());
  EXPECT_THAT(dps, HasSubstr("<cTribNac>140101</cTribNac>"));
  EXPECT_THAT(dps, HasSubstr("<cNBS>120011000</cNBS>"));
  EXPECT_THAT(dps, HasSubstr("<IBSCBS><finNFSe>0</finNFSe><indFinal>0</indFinal><cIndOp>050102</cIndOp><indDest>0"
                             "</indDest><valores><trib><gIBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib>"));
  EXPECT_THAT(dps, HasSubstr("<toma><CNPJ>11444777000161</CNPJ>"));
  const std::string arquivo = ssltest::PastaTemp() + "/dps-nacional-janela.xml";
  ssltest::GravarArquivo(arquivo, dps);
  const std::string esquema = QV_NFSE_FAKE_DIR "/../../nfse/provider/nacional/tests/data/esquemas/DPS_v1.00.xsd";
  if (std::system("command -v xmllint >/dev/null 2>&1") == 0)
    EXPECT_EQ(std::system(("xmllint --noout --schema " + esquema + " " + arquivo + " >/dev/null 2>&1").c_str()), 0);
  if (std::system("command -v xmlsec1 >/dev/null 2>&1") == 0)
    EXPECT_EQ(std::system(("xmlsec1 --verify --id-attr:Id infDPS --insecure " + arquivo + " >/dev/null 2>&1").c_str()), 0);
  // The window shows what was stored.
  Janela().BT_EDITARClick();
  paginas->setCurrentWidget(pagina);
  QApplication::processEvents();
  Janela().findChild<QScrollArea*>(QStringLiteral("scrIbsCbsNFSe"))->ensureWidgetVisible(Filho<QLineEdit>("edtValorCbs"));
  QApplication::processEvents();
  EXPECT_TRUE(Filho<QComboBox>("lcbFinalidadeIbsCbs")->currentText().startsWith(QStringLiteral("0 - NFS-e regular")));
  EXPECT_EQ(Filho<QLineEdit>("edtValorCbs")->text(), QStringLiteral("R$ 83,60"));
  EXPECT_EQ(Filho<QLineEdit>("edtLocalIncidenciaIbsCbs")->text(), QStringLiteral("Porto Alegre"));
  EXPECT_TRUE(Janela().grab().save(QStringLiteral(QV_NFSE_ARTEFACTS "/nfse-nacional-autorizada.png")));
  Janela().btnCancelarClick();

  // The authorised note's PDF shows its number, its taker and its values.
  {
    const QString pasta = QString::fromStdString(ssltest::PastaTemp()) + QStringLiteral("/pdf-nacional-%1").arg(empresa_);
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    QTimer::singleShot(0, [pasta] {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      d->setDirectory(pasta);
      d->selectFile(pasta);
      static_cast<QDialog*>(d)->accept();
    });
    ui_->clear();
    ui_->answer(false);
    Menu("actSalvarPDF");
    const auto pdfs = QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << Textos();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {pasta + u'/' + pdfs.first(), QStringLiteral("-")});
    texto.waitForFinished(60000);
    const std::string lido = texto.readAllStandardOutput().toStdString();
    for (const char* parte : {"CLINICA SAO JOSE", "MANUTENCAO DE MAQUINAS", "1.000,00", "50,00"})
      EXPECT_THAT(lido, HasSubstr(parte)) << lido;
  }

  // Cancelled by the platform's event, the note owes nothing in the month's reading.
  ui_->clear();
  Menu("actCancelarNFSe");
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "3") << Textos();
  EXPECT_THAT(Textos(), HasSubstr("NFS-e Cancelada com sucesso!"));
  EXPECT_EQ(Municipio().fake->pedidos().back().caminho, "/SefinNacional/nfse/" + Nfs("nfs_ds_protocolo") + "/eventos")
      << "the event signed and valid against its schema, which the stand-in checks";
  EXPECT_EQ(Valor("SELECT count(*) FROM relatorio.ibscbs_nfse WHERE codempresa = " + e_), "0");
}

// A note built from a service order takes its service's indicator and codes as a line typed in the window
// does, and its page names the place before the note is saved.
TEST_F(Form_Cadastro_NFSeNacionalTest, ANoteBuiltFromAnOrderTakesItsServicesIndicator) {
  const std::string ordem = OrdemServico(3, "1000");
  Janela();
  qv::servicos::TNFSeEmMontagem m;
  m.origem = {OrdemDeTeste(), std::stoll(ordem)};
  m.Inicia(qv::servicos::LePadroesNovaNFSe(m.origem.tipo), 1);
  m.IncluiItem({{"CONTROLE", "1"},
                {"CODSERVICO", Valor("SELECT tse_cd_servico FROM servico WHERE tse_cd_empresa = " + e_ +
                                     " AND tse_cd_codigo_externo = 9")},
                {"CODFEDERAL", "14.01"}, {"CODIGONBS", "120011000"}, {"DESCRICAOSERVICO", "MANUTENCAO DE MAQUINAS"},
                {"QUANTIDADE", "1"}, {"VALORSERVICO", "1000"}, {"ALIQUOTA", "5"}, {"ISSRETIDO", "N"}});
  AbreNaJanela(m);
  EXPECT_EQ(Janela().cdsDados.FieldByName("INDICADOROPERACAO").AsString(), "050102");
  EXPECT_EQ(Janela().cdsDados.FieldByName("CCLASSTRIB").AsString(), "000001");
  EXPECT_EQ(Filho<QLabel>("lblIndicadorOperacao")->text(),
            QStringLiteral("Local da operação: Endereço do adquirente - Porto Alegre/RS (4314902)"));
  Janela().btnCancelarClick();
}

// A note of the national standard that owes the group and names no indicator (neither its service nor the
// note) is not sent: the window says what to fill.
TEST_F(Form_Cadastro_NFSeNacionalTest, ANoteWithoutItsOperationIndicatorIsNotSent) {
  Dono("UPDATE servico SET tse_ds_indop = NULL WHERE tse_cd_empresa = " + e_ + " AND tse_cd_codigo_externo = 9");
  NovaNota(true);
  Linha("9", "1", "0", "0");
  Clica("btnGravarItem");
  Clica("btnSalvar");
  ASSERT_TRUE(Janela().Pesquisar());
  ui_->clear();
  ui_->answer(true);
  Clica("btnEnvioSimplificado");
  EXPECT_EQ(Nfs("nfs_cd_situacao"), "0");
  EXPECT_THAT(Textos(), HasSubstr("Informe o indicador da operação"));
  for (const auto& p : Municipio().fake->pedidos()) EXPECT_NE(p.caminho, "/SefinNacional/nfse") << "no DPS went";
}

}  // namespace
}  // namespace qv::servicos
