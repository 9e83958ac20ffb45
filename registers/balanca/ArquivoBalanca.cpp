/*
 * Turns products into the fixed-width text files that Filizola and Toledo scales load. A layout is
 * a list of field descriptions; Gera runs each product through every layout of the chosen scale,
 * keeping it only if all of them can encode it and otherwise recording why it was left out. Widths
 * are counted in characters while the text is UTF-8, and the conversion to Windows-1252 happens
 * only when the file content is built. Saving goes through temporary files that are renamed once
 * all of them are written.
 */
#include "registers/balanca/ArquivoBalanca.h"

#include "core/base/API.h"
#include "core/base/Erros.h"
#include "platform/data/Currency.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/data/ValorForaDoLimite.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Texto.h"

#include <fstream>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

namespace qv::registers {

namespace balanca_detail {

namespace utf8 = qv::data::utf8;
using qv::core::API;
using qv::text::Apara;

// Holds a reference and views into the product, so it must not outlive it. `p` has to stay the
// first member: members are initialised in declaration order and the two views read it.
struct Linha {
  const TProdutoBalanca& p;
  std::string k;  // the item code
  int numero;     // the line's number in its file, from 1
  std::string_view observacao = Apara(p.OBSERVACAO);
  std::string_view ingredientes = Apara(p.INGREDIENTES);
};

enum class Codificacao {
  Z,      // trimmed, left-padded with "0"
  A,      // trimmed, followed by blanks
  Texto,  // as it stands, followed by blanks
  Fixo,   // the constant of the layout
};
enum class Excede {
  Recusa,   // the row cannot be written
  Corta,    // Z keeps the rightmost characters, A and Texto the first ones
  Inteiro,  // written whole (the line's last field)
};

// The helpers below fill this by position, so the order of the members is part of how it is used.
// `valor` is left empty for constants, and calling an empty std::function throws.
struct Campo {
  int largura = 0;
  Codificacao cod = Codificacao::Fixo;
  Excede excede = Excede::Corta;
  std::function<std::string(const Linha&)> valor;
  const char* nome = "";  // what a refused row's message names
  std::string fixo;
};

struct Layout {
  const char* arquivo;
  std::vector<Campo> campos;
  bool (*inclui)(const TProdutoBalanca&) = nullptr;  // every row when null
};

Campo Fixo(std::string texto) {
  Campo c;
  c.largura = static_cast<int>(texto.size());
  c.fixo = std::move(texto);
  return c;
}
// Number fields refuse instead of cutting, because a price or sector without some of its digits
// would be a different, plausible value. `nome` ends up in the message and also selects the value
// in ValorRecusado, so the two texts must agree.
Campo Z(int largura, std::function<std::string(const Linha&)> v, const char* nome) {
  return {largura, Codificacao::Z, Excede::Recusa, std::move(v), nome, {}};
}
Campo A(int largura, std::function<std::string(const Linha&)> v, Excede excede = Excede::Corta) {
  return {largura, Codificacao::A, excede, std::move(v), "", {}};
}
Campo Texto(int largura, std::function<std::string(const Linha&)> v) {
  return {largura, Codificacao::Texto, Excede::Corta, std::move(v), "", {}};
}

std::string Trim(std::string_view s) { return std::string(Apara(s)); }
// The byte offset of character `n` (from 0); the text's end when it is shorter.
std::size_t Deslocamento(std::string_view s, std::size_t n) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped along with its first
  // byte. In "Pão" character 2 starts at byte 3, since "ã" takes two bytes.
  std::size_t i = 0;
  for (; i < s.size() && n > 0; --n) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Characters `inicio`..`inicio + n - 1` (from 0), by characters, not bytes.
std::string Trecho(std::string_view s, std::size_t inicio, std::size_t n) {
  // A start beyond the end leaves an empty text, which is how a short name gets a blank second
  // line.
  s.remove_prefix(Deslocamento(s, inicio));
  return std::string(s.substr(0, Deslocamento(s, n)));
}

// The rightmost `n` characters.
std::string Direita(const std::string& s, std::size_t n) {
  // Works on decoded characters so that the cut cannot fall inside a multi-byte one.
  const std::u32string t = utf8::Decode(s);
  return t.size() <= n ? s : utf8::Encode(t.substr(t.size() - n));
}

// The field as written; false when its value does not fit and the field refuses the row.
bool Codifica(const Campo& c, const Linha& l, std::string& saida) {
  // Constants are handled before `valor` is called, as they have none.
  if (c.cod == Codificacao::Fixo) {
    saida += c.fixo;
    return true;
  }
  std::string v = c.valor(l);
  if (c.cod != Codificacao::Texto) v = Trim(v);
  const auto largura = static_cast<std::size_t>(c.largura);
  const std::size_t n = utf8::Length(v);
  // Zeros go in front of the text, so -5 in three places would come out as "0-5". A negative
  // number is refused even when it would fit.
  if (c.cod == Codificacao::Z && !v.empty() && v.front() == '-' && c.excede == Excede::Recusa) return false;
  if (n > largura) {
    if (c.excede == Excede::Recusa) return false;
    if (c.excede == Excede::Corta) {
      saida += c.cod == Codificacao::Z ? Direita(v, largura) : utf8::Truncate(v, largura);
      return true;
    }
    saida += v;
    return true;
  }
  // Zeros go before the value and blanks after it: a price of 1250 cents in six places is
  // "001250", and "KG" in a field of four characters is "KG" and two blanks.
  if (c.cod == Codificacao::Z) saida.append(largura - n, '0');
  saida += v;
  if (c.cod != Codificacao::Z) saida.append(largura - n, ' ');
  return true;
}

// The line of a row; empty with the refusing field's name in `recusa` when a value does not fit.
std::string CodificaLinha(const Layout& layout, const Linha& l, std::string& recusa) {
  // An empty result can stand for refusal because every layout starts with fields of fixed width,
  // so an encoded line is never empty. A partly built line is discarded.
  std::string s;
  for (const Campo& c : layout.campos)
    if (!Codifica(c, l, s)) {
      recusa = c.nome;
      return {};
    }
  return s;
}

// ---- values the layouts share ----
std::string Setor(const Linha& l) { return std::to_string(l.p.CODIGOSETOR); }
std::string Codigo(const Linha& l) { return l.k; }
std::string Validade(const Linha& l) { return std::to_string(l.p.DIASVALIDADE); }
std::string Centavos(const Linha& l) {
  try {
    return FormataValorZeros(l.p.VALORVENDA, 0);
  } catch (const qv::data::EValorForaDoLimite&) {
    return std::string(20, '9');  // beyond money's range: no field takes it
  }
}
// The name is split at character 25, not at a word, and anything past character 50 is left out of
// the item line.
std::string NomeLinha1(const Linha& l) { return Trecho(l.p.NOMEPRODUTO, 0, 25); }
std::string NomeLinha2(const Linha& l) { return Trecho(l.p.NOMEPRODUTO, 25, 25); }
bool TemInformacaoExtra(const TProdutoBalanca& p) {
  return !Apara(p.INGREDIENTES).empty() || !Apara(p.OBSERVACAO).empty();
}
// Must agree with the overload above: one decides whether an item refers to extra information, the
// other whether the product gets a line in TXINFO.
bool TemInformacaoExtra(const Linha& l) { return !l.ingredientes.empty() || !l.observacao.empty(); }
std::string TipoUnidadeMGV5(const Linha& l) {
  const auto u = Apara(l.p.UNIDADE);
  return u == "KG" ? "0" : u == "UN" ? "1" : "2";
}

Campo Preco(int largura) { return Z(largura, Centavos, "preço"); }
Campo Validade3() { return Z(3, Validade, "validade em dias"); }
// The code already comes as six characters from CodigoItemBalanca, so it is written without
// trimming.
Campo CodigoItem() { return Texto(6, Codigo); }

// Positions 1 to 68 of every Toledo item file after MGV4.
std::vector<Campo> CabecaMGV5() {
  // The widths add up to 2 + 1 + 6 + 6 + 3 + 25 + 25 = 68. Changing one shifts every later field
  // in the three ITENSMGV layouts.
  return {Z(2, Setor, "código do setor"), Texto(1, TipoUnidadeMGV5), CodigoItem(), Preco(6), Validade3(),
          A(25, NomeLinha1), A(25, NomeLinha2)};
}

// Positions 1 to 138 of MGV5(v2) and MGV5(v3).
std::vector<Campo> CorpoMGV5v2() {
  auto c = CabecaMGV5();
  // The item's own code doubles as the key of its extra information, since each TXINFO line also
  // begins with the item code; zeros stand for having none.
  c.push_back(Texto(6, [](const Linha& l) { return TemInformacaoExtra(l) ? l.k : std::string("000000"); }));
  c.push_back(Fixo("0000"));
  c.push_back(Fixo("000000"));
  c.push_back(Fixo("1"));
  // Set to 1 when the validity in days is not zero.
  c.push_back(Texto(1, [](const Linha& l) { return API::strzero(Validade(l), 3) != "000" ? "1" : "0"; }));
  c.push_back(Fixo("0000"));
  c.push_back(Fixo("000000000000"));
  c.push_back(Fixo("00000000000"));
  c.push_back(Fixo("0"));
  c.push_back(Fixo("000000000000000000000000"));
  return c;
}

const Layout& Cadtxt() {
  // Built on the first call and shared afterwards. The line has 6 + 1 + 22 + 7 + 3 + 1 + 80 = 120
  // characters, and the price has seven places here against six in the Toledo files.
  static const Layout l{
      "CADTXT.txt",
      {CodigoItem(),
       Texto(1, [](const Linha& x) { return Apara(x.p.UNIDADE) == "UN" ? "u" : "p"; }),
       Texto(22,
             [](const Linha& x) {
               // A name of 22 characters or more is cut as it stands, with any leading blanks; a
               // shorter one is trimmed first and then filled with blanks by Codifica.
               return utf8::Length(x.p.NOMEPRODUTO) >= 22 ? utf8::Truncate(x.p.NOMEPRODUTO, 22)
                                                          : Trim(x.p.NOMEPRODUTO);
             }),
       Preco(7), Validade3(), Fixo("@"), Fixo(std::string(80, ' '))}};
  return l;
}

const Layout& Setortxt() {
  static const Layout l{"SETORTXT.txt",
                        {A(12, [](const Linha& x) { return x.p.NOMESETOR; }), CodigoItem(),
                         // The line number wraps past 9999, as the scale's loader counts.
                         {4, Codificacao::Z, Excede::Corta, [](const Linha& x) { return std::to_string(x.numero); },
                          "", {}}}};
  return l;
}

const Layout& Txitens() {
  static const Layout l{"TXITENS.txt",
                        {Z(2, Setor, "código do setor"), Fixo("01"),
                         Texto(1, [](const Linha& x) { return Apara(x.p.UNIDADE) == "KG" ? "0" : "1"; }),
                         CodigoItem(), Preco(6), Validade3(), A(25, NomeLinha1), A(25, NomeLinha2),
                         A(230,
                           [](const Linha& x) {
                             std::string t(x.observacao);
                             // With no observation the text would begin with the separator's
                             // blank; the A encoding trims it away.
                             if (!x.ingredientes.empty()) (t += " INGREDIENTES : ") += x.ingredientes;
                             return t;
                           },
                           Excede::Inteiro)}};
  return l;
}

const Layout& ItensMGV5() {
  // The constants add 44 characters to the shared 68, for a line of 112.
  static const Layout l{"ITENSMGV.txt", [] {
                          auto c = CabecaMGV5();
                          for (const char* f : {"00000", "000", "0000", "1", "1", "0000", "000000000000", "00000000000",
                                                "0", "00"})
                            c.push_back(Fixo(f));
                          return c;
                        }()};
  return l;
}

const Layout& ItensMGV5v2() {
  // The line has 138 + 11 = 149 characters.
  static const Layout l{"ITENSMGV.txt", [] {
                          auto c = CorpoMGV5v2();
                          c.push_back(Fixo("00000000000"));
                          return c;
                        }()};
  return l;
}

const Layout& ItensMGV5v3() {
  // The line has 138 + 12 + 6 = 156 characters.
  static const Layout l{"ITENSMGV.txt", [] {
                          auto c = CorpoMGV5v2();
                          c.push_back(Fixo("000000000000"));
                          c.push_back(Fixo("000000"));
                          return c;
                        }()};
  return l;
}

const Layout& Txinfo() {
  static const Layout l{"TXINFO.txt",
                        [] {
                          // Characters 1 to 840 of the ingredients as 15 pieces of 56, each A(56).
                          return std::vector<Campo>{
                              CodigoItem(), A(100, [](const Linha& x) { return std::string(x.observacao); }),
                              Fixo("INGREDIENTES : "), Texto(15 * 56, [](const Linha& x) {
                                std::string r;
                                r.reserve(15 * 56);
                                std::string_view resto = x.ingredientes;
                                // Each piece is trimmed and refilled on its own, so a blank at the
                                // start of a piece moves to its end and the next piece still
                                // starts 56 places further on. Once the text runs out, the
                                // remaining rounds add blank pieces, which keeps the field at 840
                                // characters.
                                for (int i = 0; i < 15; ++i) {
                                  const std::size_t fim = Deslocamento(resto, 56);
                                  r += PreencheEspacos(resto.substr(0, fim), 56);
                                  resto.remove_prefix(fim);
                                }
                                return r;
                              })};
                        }(),
                        TemInformacaoExtra};
  return l;
}

// The order given here becomes the order of the files in the export. A value outside the
// enumeration yields no layouts and so no files.
std::vector<const Layout*> LayoutsDe(TTipoBalanca tipo) {
  switch (tipo) {
    case TTipoBalanca::Filizola:
      return {&Cadtxt(), &Setortxt()};
    case TTipoBalanca::ToledoMGV4:
      return {&Txitens()};
    case TTipoBalanca::ToledoMGV5:
      return {&ItensMGV5()};
    case TTipoBalanca::ToledoMGV5v2:
      return {&ItensMGV5v2(), &Txinfo()};
    case TTipoBalanca::ToledoMGV5v3:
      return {&ItensMGV5v3(), &Txinfo()};
  }
  return {};
}

std::string Reais(double v) {
  // This text is needed for prices that were just refused, including ones too large for Currency,
  // so a failed conversion falls back to the plain number instead of losing the message.
  try {
    return qv::data::Currency::FromDouble(v).Formata(2);
  } catch (const std::exception&) {
    return qv::data::FormataDouble(v);
  }
}

// Any name other than the two compared is taken as the sector, so a new refusing field needs its
// own case here.
std::string ValorRecusado(std::string_view campo, const TProdutoBalanca& p) {
  if (campo == "preço") return "R$ " + Reais(p.VALORVENDA);
  if (campo == "validade em dias") return std::to_string(p.DIASVALIDADE);
  return std::to_string(p.CODIGOSETOR);
}

// The rows every layout can encode, each layout's lines of them, and the rows left out.
TExportacaoBalanca Gera(const std::vector<const Layout*>& layouts, const std::vector<TProdutoBalanca>& produtos,
                        TExportarPor por) {
  TExportacaoBalanca r;
  // File i belongs to layout i throughout this function.
  for (const Layout* l : layouts) r.arquivos.push_back({l->arquivo, {}});
  // Maps each item code to the first accepted product that used it. The pointers refer to elements
  // of `produtos`, which stays unchanged during the call.
  std::unordered_map<std::string, const TProdutoBalanca*> donos;
  std::vector<std::string> linhas(layouts.size());
  int aceitas = 0;
  for (const TProdutoBalanca& p : produtos) {
    // The number counts accepted rows only, so a refused product leaves no gap: after two accepted
    // rows and one refused, the next is still tried as 3.
    const Linha linha{p, CodigoItemBalanca(p, por), aceitas + 1};
    std::string motivo;
    // The item code has six places, so product 1000000 cannot be represented. References have no
    // such test because they are shortened, which is what can make two products meet on one code:
    // "1234567" and "1234568" both become "123456", and the later one is refused.
    if (por == TExportarPor::CodigoProduto && (p.CODIGOPRODUTO > 999999 || p.CODIGOPRODUTO < 0))
      motivo = "código " + std::to_string(p.CODIGOPRODUTO) + " maior que 999999";
    // A product is listed once per sector: its own code again is no clash.
    const auto dono = donos.find(linha.k);
    if (motivo.empty() && dono != donos.end() && dono->second->CODIGOPRODUTO != p.CODIGOPRODUTO)
      motivo = "código de balança " + linha.k + " já usado pelo produto " + std::to_string(dono->second->CODIGOPRODUTO);
    // All layouts are tried before anything is added to a file, so a product cannot appear in the
    // item file and be missing from the information file because a field did not fit.
    for (std::size_t i = 0; motivo.empty() && i < layouts.size(); ++i) {
      // The buffers are reused between products. Without clearing, a layout that skips this
      // product could still hold the line of an earlier refused one, and it would be written
      // below.
      linhas[i].clear();
      if (layouts[i]->inclui && !layouts[i]->inclui(p)) continue;
      std::string campo;
      linhas[i] = CodificaLinha(*layouts[i], linha, campo);
      if (linhas[i].empty()) motivo = campo + " não cabe no arquivo (" + ValorRecusado(campo, p) + ")";
    }
    if (!motivo.empty()) {
      r.recusados.push_back({p.CODIGOPRODUTO, p.NOMEPRODUTO, motivo});
      continue;
    }
    ++aceitas;
    // Done only after acceptance, so a refused product does not occupy its code. A repeated code
    // of the same product keeps the first entry.
    donos.try_emplace(linha.k, &p);
    for (std::size_t i = 0; i < layouts.size(); ++i)
      if (!linhas[i].empty()) r.arquivos[i].linhas.push_back(std::move(linhas[i]));
  }
  return r;
}

// Drops the list of refused products, and only this one layout can refuse a row. Callers that must
// report refusals, or need several files to match, use GeraExportacaoBalanca.
std::vector<std::string> Linhas(const Layout& l, const std::vector<TProdutoBalanca>& p, TExportarPor por) {
  return std::move(Gera({&l}, p, por).arquivos.front().linhas);
}

}  // namespace balanca_detail

using namespace balanca_detail;

// The fields are looked up once and then follow the cursor, which is left at the end of the data
// set. The values are passed by position, so their order must follow that of TProdutoBalanca. A
// null price becomes 0.
std::vector<TProdutoBalanca> LeProdutosBalanca(qv::data::DataSet& cds) {
  std::vector<TProdutoBalanca> r;
  r.reserve(static_cast<std::size_t>(cds.RecordCount()));
  auto& setor = cds.FieldByName("CODIGOSETOR");
  auto& nomeSetor = cds.FieldByName("NOMESETOR");
  auto& unidade = cds.FieldByName("UNIDADE");
  auto& produto = cds.FieldByName("CODIGOPRODUTO");
  auto& referencia = cds.FieldByName("REFERENCIA");
  auto& valor = cds.FieldByName("VALORVENDA");
  auto& nome = cds.FieldByName("NOMEPRODUTO");
  auto& observacao = cds.FieldByName("OBSERVACAO");
  auto& receita = cds.FieldByName("RECEITA");
  auto& ingredientes = cds.FieldByName("INGREDIENTES");
  auto& validade = cds.FieldByName("DIASVALIDADE");
  for (cds.First(); !cds.Eof(); cds.Next())
    r.push_back({setor.AsInteger(), nomeSetor.AsString(), unidade.AsString(), produto.AsInteger(),
                 referencia.AsString(), valor.IsNull() ? 0.0 : valor.AsFloat(), nome.AsString(),
                 observacao.AsString(), receita.AsString(), ingredientes.AsString(), validade.AsInteger()});
  return r;
}

// Only fills, never cuts: text longer than `n` comes back trimmed but whole, and an `n` of 0 or
// less just trims.
std::string PreencheEspacos(std::string_view texto, int n) {
  std::string r = Trim(texto);
  const std::size_t len = utf8::Length(r);
  if (n > 0 && len < static_cast<std::size_t>(n)) r.append(static_cast<std::size_t>(n) - len, ' ');
  return r;
}

std::string FormataValorZeros(double valor, int n) {
  // Raw counts ten-thousandths, so after rounding to two decimals the division by 100 is exact:
  // 12.34 is 123400 raw and 1234 cents, written "001234" when n is 6. Rounding first matters
  // because the integer division alone would drop the remaining decimals. A value beyond the range
  // of Currency throws, which Centavos relies on.
  const std::int64_t centavos = qv::data::Currency::FromDouble(valor).Arredonda(2).Raw() / 100;
  std::string r = std::to_string(centavos);
  if (n > 0 && r.size() < static_cast<std::size_t>(n)) r.insert(0, static_cast<std::size_t>(n) - r.size(), '0');
  return r;
}

// By reference, up to six characters are filled with leading zeros and longer ones keep the first
// six. Different references can thus give the same code, which Gera checks for.
std::string CodigoItemBalanca(const TProdutoBalanca& p, TExportarPor por) {
  if (por == TExportarPor::CodigoProduto) return API::strzero(std::to_string(p.CODIGOPRODUTO), 6);
  if (utf8::Length(p.REFERENCIA) <= 6) return API::strzero(p.REFERENCIA, 6);
  return utf8::Truncate(p.REFERENCIA, 6);
}

std::vector<std::string> GeraArquivoFilizola(const std::vector<TProdutoBalanca>& p, TExportarPor por) {
  return Linhas(Cadtxt(), p, por);
}
std::vector<std::string> ExportaSetoresFilizola(const std::vector<TProdutoBalanca>& p, TExportarPor por) {
  return Linhas(Setortxt(), p, por);
}
std::vector<std::string> GeraArquivoToledoMGV4(const std::vector<TProdutoBalanca>& p, TExportarPor por) {
  return Linhas(Txitens(), p, por);
}
std::vector<std::string> GeraArquivoToledoMGV5(const std::vector<TProdutoBalanca>& p, TExportarPor por) {
  return Linhas(ItensMGV5(), p, por);
}
std::vector<std::string> GeraArquivoToledoMGV5v2(const std::vector<TProdutoBalanca>& p, TExportarPor por) {
  return Linhas(ItensMGV5v2(), p, por);
}
std::vector<std::string> GeraArquivoToledoMGV6(const std::vector<TProdutoBalanca>& p, TExportarPor por) {
  return Linhas(ItensMGV5v3(), p, por);
}
std::vector<std::string> GeraArquivoInformacaoExtraToledoMGV5v2v3(const std::vector<TProdutoBalanca>& p,
                                                                   TExportarPor por) {
  return Linhas(Txinfo(), p, por);
}

TExportacaoBalanca GeraExportacaoBalanca(const std::vector<TProdutoBalanca>& produtos, TTipoBalanca tipo,
                                         TExportarPor por) {
  return Gera(LayoutsDe(tipo), produtos, por);
}

// All Toledo versions share one folder, and three of them use the name ITENSMGV.txt, so exporting
// there for one version replaces the file of another.
std::filesystem::path PastaBalanca(TTipoBalanca tipo) {
  return qv::os::InstallRoot::Arquivos() / "Balanca" / (tipo == TTipoBalanca::Filizola ? "Filizola" : "Toledo");
}

std::string ConteudoArquivoBalanca(const TArquivoBalanca& a) {
  std::string s;
  for (const auto& l : a.linhas) {
    // Windows-1252 uses one byte per character, so widths counted in characters become the same
    // byte columns in the file.
    s += qv::text::Utf8ParaWindows1252(l);
    // The last line gets its line break too; a file without lines has empty content.
    s += "\r\n";
  }
  return s;
}

// Works in two passes: first every file is written under a ".part" name, then each is renamed over
// its target. A failure while writing therefore leaves the previous files as they were.
void GravaArquivosBalanca(const TExportacaoBalanca& e, const std::filesystem::path& pasta) {
  namespace fs = std::filesystem;
  std::vector<fs::path> temporarios;
  // Errors while removing are ignored on purpose, because some of these files may not exist or may
  // already have been renamed, and the caller is about to report the real failure.
  auto desfaz = [&] {
    std::error_code ec;
    for (const auto& t : temporarios) fs::remove(t, ec);
  };
  for (const auto& a : e.arquivos) {
    const fs::path tmp = pasta / (a.nome + ".part");
    // Recorded before the file is opened, so that a partly written one is removed as well.
    temporarios.push_back(tmp);
    const std::string dados = ConteudoArquivoBalanca(a);
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (f) f.write(dados.data(), static_cast<std::streamsize>(dados.size()));
    // Closing writes out what is still buffered, so a full disk may show up only here; the state
    // is tested afterwards. The file must also be closed before Windows lets it be renamed.
    if (f) f.close();
    if (!f) {
      desfaz();
      qv::core::API::raiseException("Não foi possível gravar o arquivo " + (pasta / a.nome).string() +
                                    ". Verifique se a pasta existe e se o arquivo não está aberto em outro programa.");
    }
  }
  for (std::size_t i = 0; i < e.arquivos.size(); ++i) {
    std::error_code ec;
    // Position i of `temporarios` matches file i because the first pass adds one entry per file.
    // The error_code form keeps a failure from throwing before the cleanup; files renamed earlier
    // in this loop stay in place.
    fs::rename(temporarios[i], pasta / e.arquivos[i].nome, ec);
    if (ec) {
      desfaz();
      qv::core::API::raiseException("Não foi possível substituir o arquivo " + (pasta / e.arquivos[i].nome).string() +
                                    ". Verifique se ele não está aberto em outro programa.");
    }
  }
}

}  // namespace qv::registers
