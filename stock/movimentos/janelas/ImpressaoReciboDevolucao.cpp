/*
 * Asks how the receipt of a return should be printed and carries out the answer. The plain receipt
 * copies total, client and number into a TRecibo and opens its own window. The detailed one reads
 * the logged-in company, lays out title, rows, summary and footer as a report, and sends it to
 * Print. Laying out the report is kept apart from reading the company and from printing, so
 * MontaReciboDevolucao works on whatever company data it is given.
 */
#include "stock/movimentos/janelas/ImpressaoReciboDevolucao.h"

#include "core/data/ClasseBase.h"
#include "core/net/Sessao.h"
#include "finance/Recibo.h"
#include "finance/janelas/Form_EmiteRecibo.h"
#include "platform/data/DateTime.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/UiService.h"

namespace qv::estoque {

using qv::data::Currency;

EmpresaRecibo EmpresaLogadaRecibo() {
  qv::core::TClasseBase e("TEmpresa");
  EmpresaRecibo r;
  // When the company can't be read the result goes back with all its texts empty, and the receipt
  // is still built, with blanks in the header.
  if (!e.Read(std::to_string(qv::core::EmpresaLogada()))) return r;
  auto t = [&](const char* c) { return e.GetCampo(c).AsString(); };
  r.RAZAO = t("RAZAO");
  r.CNPJ = t("CNPJ");
  r.IE = t("IE");
  r.CIDADE = t("CIDADE");
  r.endereco = t("ENDERECO") + " Nº " + t("NUMERO") + ", " + t("BAIRRO") + ", " + t("CIDADE") + ", " + t("UF");
  return r;
}

report::Report MontaReciboDevolucao(const ReciboDevolucao& rec, const EmpresaRecibo& empresa) {
  using report::Align;
  report::Report r;
  r.title = "Recibo " + std::to_string(rec.numero);
  const double w = r.ContentWidth();
  const report::Font normal{"Arial", 9};
  const report::Font negrito{"Arial", 9, true};
  const report::Font grande{"Arial", 12, true};
  auto dinheiro = [](Currency v) { return "$" + v.Formata(2); };
  // The receipt's own data (number, credit, client, amount in words, description) is repeated in
  // the lines, so the title band takes it from the first one. With no lines it falls back to a
  // default LinhaRecibo, which must be a named local because primeira is a reference used further
  // down.
  const LinhaRecibo vazia;
  const LinhaRecibo& primeira = rec.linhas.empty() ? vazia : rec.linhas.front();

  auto& titulo = r.AddBand("ppTitulo", report::BandKind::Title, 210);
  // Without a logo the image is left out, but the company's texts still start at 120, so the
  // header looks the same either way.
  if (const std::string logo = qv::finance::LogoRelatorio(); !logo.empty()) {
    auto& img = titulo.Add({});
    img.kind = report::ElementKind::Image;
    img.name = "ppLogo";
    img.w = 110;
    img.h = 60;
    img.imageData = logo;
  }
  titulo.Label("ppRazao", 120, 0, w - 120, 18, empresa.RAZAO, grande);
  titulo.Label("ppCnpj", 120, 20, w - 120, 14, "CNPJ " + empresa.CNPJ + "   Insc. Estadual " + empresa.IE, normal);
  titulo.Label("ppEndereco", 120, 36, w - 120, 14, empresa.endereco, normal);
  titulo.Label("ppRecibo", 0, 70, w / 2, 20, "Recibo " + std::to_string(primeira.NUMERORECIBO), grande);
  titulo.Label("ppValor", w / 2, 70, w / 2, 20, "Valor " + dinheiro(primeira.VALORCREDITO), grande, Align::Right);
  titulo.Label("ppRecebemos", 0, 96, w, 14, "Recebemos de " + primeira.NOMECLIENTE, normal);
  titulo.Label("ppQuantia", 0, 114, w, 14, "A quantia de " + primeira.VALOREXTENSO, normal);
  titulo.Memo("ppReferente", 0, 132, w, 40, "Referente a " + primeira.DESCRICAORECIBO, normal).autoGrow = true;
  // Left edges and widths go together, with 5 units between columns. For a content width of 500,
  // the description runs from 90 to 235, the quantity from 240 to 365 and the value from 370 to
  // 500. A change to one array needs the matching change in the other.
  const double cols[] = {0, 90, w - 260, w - 130};
  const double larguras[] = {85, w - 355, 125, 130};
  const char* const nomes[] = {"Codigo", "Descrição", "Quant. Devolvida", "Valor Devolvido"};
  for (int c = 0; c < 4; ++c)
    titulo.Label(std::string("ppCab") + std::to_string(c), cols[c], 190, larguras[c], 16, nomes[c], negrito,
                 c >= 2 ? Align::Right : Align::Left);
  int n = 0;
  for (const auto& l : rec.linhas) {
    auto& linha = r.AddBand("ppLinha" + std::to_string(++n), report::BandKind::Detail, 16);
    // n is already incremented here, so rows 2, 4, 6 are shaded and the first stays plain.
    if (n % 2 == 0) linha.Box(0, 0, w, 16, 0xC0C0C0, 0);
    // The texts follow the order of nomes and cols. The quantity passes through Currency just to
    // be formatted, with three decimals.
    const std::string textos[] = {std::to_string(l.CODIGOPRODUTO), l.NOMEPRODUTO,
                                  Currency::FromDouble(l.QUANTIDADEPRODUTO).Formata(3), dinheiro(l.VALORPRODUTO)};
    for (int c = 0; c < 4; ++c)
      linha.Label("ppCampo" + std::to_string(c), cols[c], 1, larguras[c], 14, textos[c], normal,
                  c >= 2 ? Align::Right : Align::Left);
  }
  auto& resumo = r.AddBand("ppResumo", report::BandKind::Summary, 90);
  resumo.Line(0, 2, w, 2, 0.5);
  // The date is the day of printing, so a reprint carries the date of the reprint.
  resumo.Label("ppLocalData", 0, 20, w, 14,
               empresa.CIDADE + ", " + qv::data::DateTime::Agora().GetDate().ToString(), normal, Align::Center);
  resumo.Line(w / 4, 60, w * 3 / 4, 60, 0.5);
  resumo.Label("ppAssinatura", 0, 64, w, 14, empresa.RAZAO, normal, Align::Center);
  auto& rodape = r.AddBand("ppRodape", report::BandKind::PageFooter, 20);
  rodape.Label("ppPagina", w - 200, 2, 200, 16, "Página {PAGE} de {PAGES}", normal, Align::Right);
  return r;
}

void OfereceImpressaoRecibo(QWidget* pai, const ReciboDevolucao& r, const std::string& arquivoPdf) {
  // The answer is the position of the button in this list, so reordering the texts means changing
  // the tests below. Anything but 0 and 1 prints nothing.
  const int escolha = qv::ui::service().choice(
      qv::ui::MessageKind::Question, QStringLiteral("Tipo de impressão"), QStringLiteral("Qual operação você deseja executar?"),
      {QStringLiteral("Imprimir Recibo S/ Produtos Devolvidos"), QStringLiteral("Imprimir Recibo C/ Produtos Devolvidos"),
       QStringLiteral("Não Imprimir Recibo")});
  if (escolha == 0) {
    qv::finance::TRecibo recibo;
    recibo.Valor = r.total;
    recibo.NomeCliente = r.nomeCliente;
    recibo.Numero = r.numero;
    recibo.Descricao = recibos::Descricao(r.nomeCliente);
    auto* janela = new qv::finance::TForm_EmiteRecibo(pai);
    // With a parent, the widget would be drawn inside it unless it is flagged as a window. show()
    // returns at once, so this function ends while the receipt is still open; the window then
    // deletes itself on closing, which is why it is created with new and not kept.
    janela->setWindowFlag(Qt::Window);
    janela->setWindowModality(Qt::ApplicationModal);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    janela->SetRecibo(recibo);
    janela->show();
  } else if (escolha == 1) {
    // Print receives a pointer to the report, so the report is held in a local that lives until
    // the call is over.
    const auto relatorio = MontaReciboDevolucao(r, EmpresaLogadaRecibo());
    report::PrintOptions opcoes;
    opcoes.jobTitle = relatorio.title;
    opcoes.outputFile = arquivoPdf;
    report::Print({&relatorio}, opcoes);
  }
}

}  // namespace qv::estoque
