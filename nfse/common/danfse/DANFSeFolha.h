#pragma once
// The page of a DANFSe of either NFS-e engine. A layout is a table of blocks (which, in what order, with
// which captions over which values); an engine's adapter turns its note into a Folha: the values by name,
// the item rows, the logos and the QR link. The blocks draw the same way for every layout, so a layout
// differs from another only by its table.
#include "platform/report/Report.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nfse::danfse {

// One caption over one value. The caption is fixed text, or "@name" for a value the adapter chose (a caption
// that depends on the note, such as "CPF/CNPJ:" or "NIF:"). A cell whose value name the adapter left out is
// not printed, caption included; a value name of "" prints the caption alone.
struct Celula {
  const char* legenda;
  const char* valor;
  double peso = 1;  // share of the row's width
  bool negrito = false;
  double pt = 0;    // value size; 0 the block's own
};
using Linha = std::vector<Celula>;

enum class TipoBloco : std::uint8_t {
  Cabecalho,   // page header: logo, the city-hall memo and the title at the centre, a column of cells at the right
  Grade,       // a title over rows of framed cells, with an optional logo at the left and QR code at the right
  Texto,       // a title over a growing memo, with the note's QR code at the right when it has a link
  Itens,       // a title over the service items, one row each, columns from `linhas[0]`
  Faixa,       // one large centred text (the homologation or cancellation banner); not printed when empty
  Total,       // one bold centred line
  Colunas,     // boxes side by side, each a title over caption/value lines (`linhas`, one per box)
  Rodape,      // print time and user at the left, the developer at the right, the site below
  Canhoto      // the receipt stub
};

struct Bloco {
  TipoBloco tipo;
  const char* nome;          // the band's name
  const char* titulo = "";   // the block's title; "@name" for a value
  std::vector<Linha> linhas; // cells, rows top to bottom
  const char* texto = "";    // Texto, Faixa, Total: the value shown; Cabecalho: the title line
  const char* logo = "";     // "logo" (the printout's) or "logoPrestador"; empty for none
  double logoLargura = 0;
  double logoAltura = 0;
  // Printed only when this value is present and not empty; "" always.
  const char* condicao = "";
  bool qr = false;           // Texto, Grade: the link's QR code at the right
  double pt = 8;             // value size of the block
};

struct Layout {
  const char* nome;
  std::string fonte = "Arial";
  std::vector<Bloco> blocos;
};

// What an adapter gives the blocks.
struct Folha {
  std::map<std::string, std::string> valores;
  std::vector<std::vector<std::string>> itens;  // rows of texts in the item columns' order
  bool detalhado = false;                       // items instead of the description
  std::string logo, logoPrestador;              // file names or image bytes
  std::string link;                             // the QR code's text; empty for none
  std::string titulo, autor, palavrasChave;     // document information of the PDF

  // The value of a name, empty when absent.
  const std::string& Valor(const std::string& nome) const;
  bool Tem(const std::string& nome) const { return valores.count(nome) > 0; }
};

// The report of one note: the layout's blocks filled from the sheet.
report::Report Montar(const Layout& layout, const Folha& folha);

// Texts the blocks and the adapters of both engines share.
// `texto` with every `marcador` turned into a line break (nothing when the marker is empty).
std::string Quebrar(std::string texto, const std::string& marcador);
// The note number as 11 digits with leading zeros; a number that is not one prints as zeros.
std::string Numero11(const std::string& numero);
// "DATA E HORA DA IMPRESSÃO: ..." with the user when given, the time on the issuer's state's legal clock
// (Brasília's when the state is unknown), as the note's own issue time is: never the machine's zone.
// "Desenvolvido por ..." or nothing.
std::string TextoImpressao(const std::string& prefixo, const std::string& usuario, std::string_view uf);
std::string TextoDesenvolvedor(const std::string& sistema, const std::string& site = {});
// An item value in the Brazilian form with two decimals whatever the locale.
std::string ValorItem(double v);

}  // namespace nfse::danfse

namespace nfse::danfse {

// The blocks both portrait pages print alike: the federal taxes, the construction block, the three value
// boxes, the total line, the other information with the QR code, the footer and the receipt stub (whose
// provider name is `nomeCanhoto`).
// The page header of the portrait pages, with the captions of the RPS and the verification code they differ by.
Bloco BlocoCabecalhoRetrato(const char* legendaRps, const char* legendaVerificacao);
Bloco BlocoTributosFederais();
Bloco BlocoConstrucao(const char* condicao = "construcao");
Bloco BlocoValoresRetrato();
Bloco BlocoTotal();
Bloco BlocoOutrasInformacoes();
Bloco BlocoRodape(const char* nome);
Bloco BlocoCanhotoRetrato(const char* nomeCanhoto);

// Value helpers of the adapters.
std::string Ou(const std::string& valor, const std::string& reserva);  // `reserva` when `valor` is blank
std::string Apar(const std::string& s);
std::string Cep(const std::string& cep);  // 99999-999, empty without digits
std::string Data(const char* formato, double data);  // empty for no date

// The notes of one print: the one given, or every note of the component's list in order. Raises "Componente
// NFS-e não associado." without a component and "Nenhuma NFS-e carregada para impressão." without a note.
template <class Nota, class Componente, class Cada>
std::vector<Nota*> NotasDaImpressao(Nota* nota, Componente* componente, Cada cada) {
  if (!componente) throw std::runtime_error("Componente NFS-e não associado.");
  std::vector<Nota*> v;
  if (nota)
    v.push_back(nota);
  else
    cada(*componente, v);
  if (v.empty()) throw std::runtime_error("Nenhuma NFS-e carregada para impressão.");
  return v;
}

}  // namespace nfse::danfse
