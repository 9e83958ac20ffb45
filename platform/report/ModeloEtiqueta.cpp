/*
 * Reads a label template from JSON into a data-bound report and writes such a report back to JSON.
 * The file holds millimetres while the report's page size, positions and steps are pixels at 96 to
 * the inch, so both directions convert; the margins stay in millimetres on both sides. Reading and
 * writing share one table of element types, and the reader's defaults stand in for the keys the
 * writer leaves out.
 */
#include "platform/report/ModeloEtiqueta.h"

#include "platform/text/Arquivo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <stdexcept>
#include <string_view>

namespace report {

namespace detail_modelo {

constexpr const char* kFormato = "quorvane-etiqueta";

struct Tipo {
  ElementKind kind;
  const char* nome;
};
// These names are part of the file format: once one is renamed, templates saved with the old name
// are refused by the reader. A new element kind needs a row here, or saving skips it.
constexpr Tipo kTipos[] = {
    {ElementKind::Label, "texto"},         {ElementKind::Memo, "memo"},          {ElementKind::Line, "linha"},
    {ElementKind::Box, "caixa"},           {ElementKind::Barcode39, "code39"},   {ElementKind::BarcodeEAN13, "ean13"},
    {ElementKind::Barcode128, "code128"},  {ElementKind::QRCode, "qrcode"},
};

// The way back from MmToPx: 96 px gives 25.4 mm.
double Mm(double px) { return px * 25.4 / 96.0; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace detail_modelo

using namespace detail_modelo;

DataReport LeModeloEtiqueta(const std::string& arquivo) {
  QFile f(Q(arquivo));
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error("Não foi possível abrir o modelo de etiqueta " + arquivo + ".");
  QJsonParseError erro;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &erro);
  const QJsonObject raiz = doc.object();
  // A failed parse leaves the root object empty, so broken JSON and a foreign JSON file end in the
  // same message.
  if (erro.error != QJsonParseError::NoError || raiz.value("formato").toString() != kFormato)
    throw std::runtime_error("O arquivo " + arquivo +
                             " não é um modelo de etiqueta deste sistema (modelos de outros programas não são lidos).");
  DataReport d;
  d.frame.title = "Etiqueta";
  const QJsonObject papel = raiz.value("papel").toObject();
  // The defaults (100 by 70 mm, 5 mm margins) apply when a key is absent or is not a number.
  d.frame.pageWidth = MmToPx(papel.value("largura").toDouble(100));
  d.frame.pageHeight = MmToPx(papel.value("altura").toDouble(70));
  const QJsonObject m = raiz.value("margens").toObject();
  d.frame.margins = {m.value("superior").toDouble(5), m.value("inferior").toDouble(5),
                     m.value("esquerda").toDouble(5), m.value("direita").toDouble(5)};
  // Labels across: the paper holds `colunas` labels side by side, `espacoColunas` apart; the
  // elements are placed on the first and repeat on the others.
  const int colunas = papel.value("colunas").toInt(1);
  const double espaco = papel.value("espacoColunas").toDouble(0);
  // Must come before the division by the number of columns below.
  if (colunas < 1 || colunas > 20 || espaco < 0)
    throw std::runtime_error("O modelo de etiqueta " + arquivo + " tem colunas ou espaço entre colunas inválidos.");
  d.across = colunas;
  const double util = papel.value("largura").toDouble(100) - d.frame.margins.left - d.frame.margins.right;
  // The step runs from one label's left edge to the next: label width plus gap. Paper of 100 mm
  // with 5 mm side margins leaves 90; three columns with a gap of 3 are (90 - 6) / 3 = 28 wide, so
  // the step is 31 mm.
  d.acrossStep = MmToPx((util - espaco * (colunas - 1)) / colunas + espaco);
  d.detail.name = "Etiqueta";
  d.detail.newPageBefore = true;
  // The margins are in millimetres and need converting here, unlike the page height. With the
  // default paper and margins the band is 70 - 10 - 0.5 = 59.5 mm high.
  d.detail.height = d.frame.pageHeight - MmToPx(d.frame.margins.top + d.frame.margins.bottom) - MmToPx(0.5);
  for (const auto& v : raiz.value("elementos").toArray()) {
    const QJsonObject o = v.toObject();
    Element e;
    const std::string tipo = o.value("tipo").toString().toStdString();
    bool conhecido = false;
    for (const auto& t : kTipos)
      if (tipo == t.nome) {
        e.kind = t.kind;
        conhecido = true;
      }
    // One unknown type refuses the whole template, so a label is not loaded with an element
    // missing.
    if (!conhecido) throw std::runtime_error("Elemento de tipo desconhecido no modelo de etiqueta: " + tipo + ".");
    e.name = o.value("nome").toString().toStdString();
    e.x = MmToPx(o.value("x").toDouble());
    e.y = MmToPx(o.value("y").toDouble());
    e.w = MmToPx(o.value("largura").toDouble());
    e.h = MmToPx(o.value("altura").toDouble());
    e.text = o.value("texto").toString().toStdString();
    e.field = o.value("campo").toString().toStdString();
    // The flag lives on only as a prefix of the field name: "valor" becomes
    // "dbImpressaoNutricional.valor". Without a field the flag has no effect.
    if (o.value("nutricional").toBool() && !e.field.empty()) e.field = kCampoNutricional + e.field;
    e.format = o.value("formato").toString().toStdString();
    e.companyField = o.value("empresa").toBool();
    e.font.pt = o.value("pt").toDouble(8);
    e.font.bold = o.value("negrito").toBool();
    const QString a = o.value("alinhamento").toString();
    // Any other text, or none, means left, which is why the writer stores only the other two.
    e.align = a == "centro" ? Align::Center : a == "direita" ? Align::Right : Align::Left;
    d.detail.Add(std::move(e));
  }
  return d;
}

// Keys whose value equals the reader's default, such as an empty text or left alignment, are
// mostly left out; a new optional key needs a matching default in LeModeloEtiqueta.
void GravaModeloEtiqueta(const DataReport& etiqueta, const std::string& arquivo) {
  QJsonObject raiz;
  raiz["formato"] = kFormato;
  raiz["versao"] = 1;
  QJsonObject papel{{"largura", Mm(etiqueta.frame.pageWidth)}, {"altura", Mm(etiqueta.frame.pageHeight)}};
  const Margins& m = etiqueta.frame.margins;
  if (etiqueta.across > 1) {
    papel["colunas"] = etiqueta.across;
    const double util = Mm(etiqueta.frame.pageWidth) - m.left - m.right;
    // Solves the reader's step formula for the gap: a step of 31 mm times 3 columns, less the
    // usable 90, is 3.
    papel["espacoColunas"] = Mm(etiqueta.acrossStep) * etiqueta.across - util;
  }
  raiz["papel"] = papel;
  raiz["margens"] =
      QJsonObject{{"superior", m.top}, {"inferior", m.bottom}, {"esquerda", m.left}, {"direita", m.right}};
  QJsonArray elementos;
  for (const Element& e : etiqueta.detail.elements) {
    const char* tipo = nullptr;
    for (const auto& t : kTipos)
      if (t.kind == e.kind) tipo = t.nome;
    if (!tipo) continue;  // kinds a label does not use
    QJsonObject o{{"tipo", tipo},       {"nome", Q(e.name)},   {"x", Mm(e.x)},          {"y", Mm(e.y)},
                  {"largura", Mm(e.w)}, {"altura", Mm(e.h)},   {"pt", e.font.pt},       {"negrito", e.font.bold}};
    if (!e.text.empty()) o["texto"] = Q(e.text);
    const std::string_view nutricional = kCampoNutricional;
    // Takes the prefix off again and stores it as the flag, so the file holds the bare field name.
    if (e.field.starts_with(nutricional)) {
      o["campo"] = Q(e.field.substr(nutricional.size()));
      o["nutricional"] = true;
    } else if (!e.field.empty()) {
      o["campo"] = Q(e.field);
    }
    if (!e.format.empty()) o["formato"] = Q(e.format);
    if (e.companyField) o["empresa"] = true;
    if (e.align != Align::Left) o["alinhamento"] = e.align == Align::Center ? "centro" : "direita";
    elementos.append(o);
  }
  raiz["elementos"] = elementos;
  const QByteArray dados = QJsonDocument(raiz).toJson();
  qv::text::GravaArquivo(arquivo, std::string_view(dados.constData(), static_cast<std::size_t>(dados.size())));
}

}  // namespace report
