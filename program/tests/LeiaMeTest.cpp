// The README's list of what a new company registers before its first sale, read as a user reads it:
// every place it names ("Cadastro › Contas") is a button of the ribbon's tab of that name, and every
// setting it names on a page of Utilitários › Configurações por Módulo ("tab Pedido", then the quoted
// captions) is an editor of that page. A renamed button or setting, or one moved to another page, makes
// the README's steps stop where the user follows them.
#include "app/cadastros/Form_Cadastro_Configuracao.h"
#include "app/principal/ComandosPrincipal.h"
#include "program/JanelasPrograma.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The first step of the README's list, its lines joined.
QString PrimeiraVenda() {
  std::ifstream in(QV_LEIA_ME);
  std::stringstream texto;
  texto << in.rdbuf();
  const QString leiaMe = QString::fromStdString(texto.str());
  const auto inicio = leiaMe.indexOf(QStringLiteral("1. **The first sale**"));
  if (inicio < 0) return {};
  const auto fim = leiaMe.indexOf(QStringLiteral("\n2. **"), inicio);
  return leiaMe.mid(inicio, fim < 0 ? -1 : fim - inicio).simplified();
}

bool BotaoDaFaixa(const QString& aba, const QString& botao) {
  const char* nomeAba = nullptr;
  for (const auto& a : qv::app::AbasPrincipal())
    if (QString::fromUtf8(a.legenda) == aba) nomeAba = a.nome;
  if (!nomeAba) return false;
  for (const auto& c : qv::app::ComandosPrincipal())
    if (QString::fromLatin1(c.aba).compare(QString::fromLatin1(nomeAba), Qt::CaseInsensitive) == 0 &&
        QString::fromUtf8(c.legenda) == botao)
      return true;
  return false;
}

TEST(LeiaMeTest, TheFirstSalesStepsNameTheRibbonsButtonsAndTheSettingsPages) {
  // The rooms give the ribbon its buttons.
  qv::app::RegistraJanelasPrograma();
  const QString passos = PrimeiraVenda();
  ASSERT_FALSE(passos.isEmpty()) << "the README has no first-sale step";
  // "Aba › Botão" or "Aba › Grupo › Botão": the last part is the button, the first its tab.
  static const QRegularExpression lugar(QStringLiteral(
      "((?:Cadastro|Movimento|Financeiro|Utilitários|Documentos Fiscais)(?: › [^,;:()\"]+?)+?)(?=[,;:()]| and | \\(| on | the | its |$)"),
      QRegularExpression::UseUnicodePropertiesOption);
  int lugares = 0;
  QStringList faltam;
  for (auto it = lugar.globalMatch(passos); it.hasNext();) {
    const QStringList partes = it.next().captured(1).split(QStringLiteral(" › "));
    ++lugares;
    if (!BotaoDaFaixa(partes.front().trimmed(), partes.back().trimmed()))
      faltam << partes.join(QStringLiteral(" › "));
  }
  EXPECT_GE(lugares, 6);
  EXPECT_TRUE(faltam.isEmpty()) << "places the README names that the ribbon lacks: "
                                << faltam.join(QStringLiteral("; ")).toStdString();

  // Each quoted caption after "tab X" is a setting of page X, where a setting of that caption exists.
  static const QRegularExpression aba(QStringLiteral("tab ([A-ZÀ-Ú][\\w-]*(?: [A-ZÀ-Ú][\\w]*)?)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
  static const QRegularExpression citado(QStringLiteral("\"([^\"]+)\""));
  int configuracoes = 0;
  QStringList foraDaPagina;
  for (auto it = citado.globalMatch(passos); it.hasNext();) {
    const auto m = it.next();
    const QString legenda = m.captured(1);
    bool configuracao = false;
    for (const auto& e : qv::app::TForm_Cadastro_Configuracao::Editores())
      configuracao = configuracao || QString::fromUtf8(e.legenda) == legenda;
    if (!configuracao) continue;
    QString pagina;
    for (auto a = aba.globalMatch(passos.left(m.capturedStart())); a.hasNext();) pagina = a.next().captured(1);
    ++configuracoes;
    bool naPagina = false;
    for (const auto& e : qv::app::TForm_Cadastro_Configuracao::Editores())
      naPagina = naPagina || (QString::fromUtf8(e.legenda) == legenda && QString::fromUtf8(e.pagina) == pagina);
    if (!naPagina) foraDaPagina << legenda + " (tab " + pagina + ")";
  }
  EXPECT_GE(configuracoes, 4);
  EXPECT_TRUE(foraDaPagina.isEmpty()) << "settings the README names on a page that lacks them: "
                                      << foraDaPagina.join(QStringLiteral("; ")).toStdString();
}

}  // namespace
