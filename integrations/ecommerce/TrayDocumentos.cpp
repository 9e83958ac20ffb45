// The documents the e-commerce client sends: categories (groups and subgroups), products, and the
// order side's update, invoice, payment and status documents, each member in the platform's order
// and written only under its condition.

#include "integrations/ecommerce/Tray.h"

#include "core/base/Erros.h"
#include "platform/http/HttpClient.h"
#include "platform/text/Texto.h"

namespace qv::ecommerce {

namespace {

using D = TDocumentoJson;

// An empty string adds no member at all, so a field written through here cannot be blanked on the
// platform by passing "".
void TextoSe(D& o, const char* nome, const std::string& v) {
  if (!v.empty()) o.Membro(nome, D::Texto(v));
}
// Zero and negative values are both left out: a price of 10.5 is written, while a promotional
// price of 0 simply does not appear in the document.
void RealSe(D& o, const char* nome, double v) {
  if (v > 0) o.Membro(nome, D::Real(v));
}
// A zero date counts as not informed and adds no member; any other date goes as text in its ISO
// form.
void DataSe(D& o, const char* nome, const qv::data::Date& d) {
  if (!d.IsZero()) o.Membro(nome, D::Texto(d.ToIso()));
}

// The category members shared by groups and subgroups, up to the acceptance term.
template <class G>
D Categoria(const G& g) {
  D c = D::Objeto();
  TextoSe(c, "name", g.name);
  TextoSe(c, "description", g.description);
  TextoSe(c, "slug", g.slug);
  if (g.order > 0) c.Membro("order", D::Inteiro(g.order));
  TextoSe(c, "title", g.title);
  TextoSe(c, "small_description", g.small_description);
  // Here zero is a real value and is sent; only a negative number means not informed. The order
  // above is the opposite: there zero is left out too.
  if (g.has_acceptance_term >= 0) c.Membro("has_acceptance_term", D::Inteiro(g.has_acceptance_term));
  TextoSe(c, "acceptance_term", g.acceptance_term);
  return c;
}

// The same name serves as keywords and as description. Both members are written even when the name
// is empty, because the text does not pass through TextoSe.
D Metatag(const std::string& nome) {
  D m = D::Objeto();
  m.Membro("keywords", D::Texto(nome)).Membro("description", D::Texto(nome));
  return m;
}

// Puts the finished content under a single outer member, giving for example {"Category": {...}}.
// The content is taken by value and moved in, so callers hand it over with std::move and must not
// use it afterwards.
D Envolve(const char* nome, D conteudo) {
  D d = D::Objeto();
  d.Membro(nome, std::move(conteudo));
  return d;
}

D DocumentoGrupo(const TGrupoDadosTray& g) {
  D c = Categoria(g);
  c.Membro("Metatag", Metatag(g.name));
  return Envolve("Category", std::move(c));
}

// The parent comes as an argument because a create receives it from its caller while an update
// takes it from the record. It is written without a condition, so a parent of 0 is sent as 0.
D DocumentoSubGrupo(const TSubGrupoDadosTray& s, int parent) {
  D c = Categoria(s);
  c.Membro("parent_id", D::Inteiro(parent));
  c.Membro("Metatag", Metatag(s.name));
  return Envolve("Category", std::move(c));
}

// One builder serves both operations so their member order cannot drift apart. The flag changes
// five things: how a zero stock is treated, the availability, and the presence of
// related_categories, of the metatag's "local" and of virtual_product.
D DocumentoProduto(const TProdutoDadosTray& p, bool atualizacao) {
  D o = D::Objeto();
  TextoSe(o, "ean", p.ean);
  TextoSe(o, "name", p.nome);
  TextoSe(o, "ncm", p.ncm);
  TextoSe(o, "description", p.description);
  TextoSe(o, "description_small", p.description_small);
  RealSe(o, "price", p.price);
  RealSe(o, "cost_price", p.cost_price);
  RealSe(o, "promotional_price", p.promotional_price);
  DataSe(o, "start_promotion", p.start_promotion);
  DataSe(o, "end_promotion", p.end_promotion);
  RealSe(o, "ipi_value", p.ipi_value);
  TextoSe(o, "brand", p.brand);
  TextoSe(o, "model", p.model);
  RealSe(o, "weight", p.weight);
  // A create leaves a zero stock out, an update sends it; a negative stock goes in neither.
  if (p.stock > 0 || (atualizacao && p.stock == 0)) o.Membro("stock", D::Real(p.stock));
  // Without a category the member is omitted rather than sent as 0.
  if (p.category_id > 0) o.Membro("category_id", D::Inteiro(p.category_id));
  // An update never offers what is not in stock, however the caller set the flag.
  o.Membro("available", D::Real(atualizacao && p.stock <= 0 ? 0.0 : p.available));
  TextoSe(o, "reference", p.reference);
  if (!atualizacao) TextoSe(o, "related_categories", p.related_categories);
  TextoSe(o, "picture_source_1", p.picture_source_1);
  TextoSe(o, "picture_source_2", p.picture_source_2);
  TextoSe(o, "picture_source_3", p.picture_source_3);
  TextoSe(o, "picture_source_4", p.picture_source_4);
  TextoSe(o, "picture_source_5", p.picture_source_5);
  TextoSe(o, "picture_source_6", p.picture_source_6);
  D meta = D::Objeto();
  meta.Membro("type", D::Texto("keywords")).Membro("content", D::Texto("Key1, Key2, Key3"));
  if (atualizacao) meta.Membro("local", D::Texto("1"));
  D lista = D::Lista();
  lista.Item(std::move(meta));
  o.Membro("metatag", std::move(lista));
  if (!atualizacao) o.Membro("virtual_product", D::Texto(p.virtual_product));
  return Envolve("Product", std::move(o));
}

}  // namespace

TDocumentoJson TTray::PreencheJsonCadastroGrupoTray(const TGrupoDadosTray& g) { return DocumentoGrupo(g); }
TDocumentoJson TTray::PreencheJsonAtualizarGrupoTray(const TGrupoDadosTray& g) { return DocumentoGrupo(g); }
// The parent is the platform id given by the caller; the record's own parent_id is not looked at
// on a create, only on the update below.
TDocumentoJson TTray::PreencheJsonCadastroSubGrupoTray(int pidgrupotray, const TSubGrupoDadosTray& s) {
  return DocumentoSubGrupo(s, pidgrupotray);
}
TDocumentoJson TTray::PreencheJsonAtualizarSubGrupoTray(const TSubGrupoDadosTray& s) {
  return DocumentoSubGrupo(s, s.parent_id);
}
TDocumentoJson TTray::PreencheJsonCadastroProdutoTray(const TProdutoDadosTray& p) { return DocumentoProduto(p, false); }
TDocumentoJson TTray::PreencheJsonAtualizarProdutoTray(const TProdutoDadosTray& p) { return DocumentoProduto(p, true); }

// Each member is optional, so an order with neither status nor sending code gives an "Order" with
// nothing inside.
TDocumentoJson TTray::PreencheJsonAtualizacaoPedidoTray(const TPedidoDadosPedidoAtualizacao& p) {
  D o = D::Objeto();
  if (p.status_id > 0) o.Membro("status_id", D::Inteiro(p.status_id));
  TextoSe(o, "sending_code", p.sending_code);
  // The date depends on the code: an order with a sending date but no code sends neither of them.
  if (!p.sending_code.empty()) DataSe(o, "sending_date", p.sending_date);
  return Envolve("Order", std::move(o));
}

// Unlike the other order documents, this one writes all its members, empty or zero, and has no
// outer member around them. Whether there is an invoice to send is decided beforehand:
// AtualizaPedidoTray calls for it only when the number is filled.
TDocumentoJson TTray::PreencheJsonNotaFiscalPedidoTray(const TPedidoDadosNotaFiscalAtualizacao& n) {
  D o = D::Objeto();
  o.Membro("issue_date", D::Texto(n.issue_date.ToIso()));
  o.Membro("number", D::Texto(n.number));
  o.Membro("serie", D::Texto(n.serie));
  o.Membro("value", D::Real(n.value));
  o.Membro("key", D::Texto(n.key));
  o.Membro("xml_danfe", D::Texto(n.xml_danfe));
  return o;
}

// Lines without a method or without any date are passed over, so the document can end with no
// members. AtualizaPedidoTray looks at Membros() for that reason before it posts anything.
TDocumentoJson TTray::PreencheJsonPagamentoPedidoTray(int pidpedidotray, const TPedidoDadosAtualizacao& p) {
  D o = D::Objeto();
  for (const auto& l : p.dadospagamentoatualizacao) {
    if (l.method.empty()) continue;
    // Without the order's payment date the line's own is sent; a line with neither is not sent,
    // rather than dated 30/12/1899.
    const auto& data = p.dadospedidoatualizacao.payment_date.IsZero() ? l.date : p.dadospedidoatualizacao.payment_date;
    if (data.IsZero()) continue;
    D pg = D::Objeto();
    pg.Membro("order_id", D::Inteiro(pidpedidotray));
    pg.Membro("method", D::Texto(l.method));
    pg.Membro("value", D::Real(l.value));
    pg.Membro("date", D::Texto(data.ToIso()));
    pg.Membro("note", D::Texto(l.note));
    o.Membro("Payment", std::move(pg));
  }
  return o;
}

// The colour disappears from the document when StatusPedidoDados finds none for the code, since it
// then leaves an empty string that TextoSe skips.
TDocumentoJson TTray::PreencheJsonStatusPedidoTray(const TStatusPedidoDadosTray& s) {
  D o = D::Objeto();
  TextoSe(o, "status", s.status);
  TextoSe(o, "description", s.description);
  TextoSe(o, "backgroud", s.backgroud);
  if (s.padraodefault > 0) o.Membro("padraodefault", D::Inteiro(s.padraodefault));
  TextoSe(o, "type", s.typestatus);
  return Envolve("OrderStatus", std::move(o));
}

// Builds the query of one page of up to 50 orders. Page 2 for customer 15 with no other filter
// gives "limit=50&page=2&customer_id=15".
std::string TTray::ParametrosListaPedidosTray(const TParametrosListaPedidoTray& f, int pPagina) {
  using qv::platform::urlEncode;
  std::string q = "limit=50&page=" + std::to_string(pPagina);
  // The period needs both ends; a single date filters nothing. The times make the last day count
  // whole, up to 23:59:59. The comma joining the two ends is inside the text passed to urlEncode.
  if (!f.datainiciopedidopesquisatray.IsZero() && !f.datafimpedidopesquisatray.IsZero())
    q += "&modified=" + urlEncode(f.datainiciopedidopesquisatray.ToIso() + " 00:00:00," +
                                  f.datafimpedidopesquisatray.ToIso() + " 23:59:59");
  if (f.idclientepedidopesquisatray > 0) q += "&customer_id=" + std::to_string(f.idclientepedidopesquisatray);
  if (!f.nomestatuspedidopesquisatray.empty()) q += "&status=" + urlEncode(f.nomestatuspedidopesquisatray);
  if (!f.idtray.empty()) {
    // Typed by the user: anything but digits would add parameters of its own to the address.
    if (!qv::text::TodosDigitos(f.idtray))
      throw qv::core::AppError("Id E-commerce inválido", "O campo Id E-commerce aceita somente números.");
    q += "&id=" + f.idtray;
  }
  return q;
}

}  // namespace qv::ecommerce
