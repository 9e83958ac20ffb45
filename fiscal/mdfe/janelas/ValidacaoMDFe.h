#pragma once
// What the manifest window checks over its lists before it saves: each failure a line for the user
// and the page that shows it, and the predominant product's own details. Plain data in, so the
// rules read the same whatever holds the lists.

#include <string>
#include <vector>

namespace qv::mdfe {

struct TSeguroNaTela {
  int responsavel = 0;  // 0 "Sem Seguro"
  bool temAverbacao = false;
};

// The window's state as the save sees it; "editando" is a list row typed and not yet confirmed.
struct TListasMDFe {
  int modal = 1;
  int tipoEmitente = 0;
  int ctes = 0, nfes = 0;
  bool cteEditando = false, nfeEditando = false;
  int veiculos = 0, motoristas = 0;
  bool temPrincipal = false, veiculoEditando = false, motoristaEditando = false;
  bool terminaisEditando = false, comboioEditando = false, unidadesCargaEditando = false,
       unidadesTransporteEditando = false;
  bool seguroEditando = false;
  std::vector<TSeguroNaTela> seguros;
  // The predominant product's row.
  int tipoCarga = 0;
  std::string descricao;
  std::string possuiProduto = "S", informaLotacao = "N";
  bool localCarregamento = false, localDescarregamento = false;  // a CEP, latitude or longitude typed
};

struct TValidacaoMDFe {
  // Shown together in one warning; the save stops when there is any.
  std::vector<std::string> linhas;
  // The page of the last failing check.
  std::string pagina;
  // With at most one CT-e and one NF-e and no product, the manifest goes without one.
  bool semProdutoPredominante = false;
  // The product details' own warning, checked once the lists pass.
  std::string avisoProduto;
  bool Passou() const { return linhas.empty() && avisoProduto.empty(); }
};

TValidacaoMDFe ValidaListasMDFe(const TListasMDFe& t);

// A freight payment group as its "Gravar" sees it; documents and the CNPJ without their masks.
struct TPagamentoFreteNaTela {
  std::string nome;
  int tipoPessoa = 0;  // 0 "Jurídica", 1 "Física", 2 "Estrangeiro"
  std::string cnpj, cpf, idEstrangeiro;
  std::string pix;
  bool banco = false;
  std::string agencia, cnpjInstituicao;
  int componentes = 0;
};
struct TComponentePagamentoNaTela {
  int tipo = 0;  // 99 "Outros" needs its description
  bool valorPositivo = false;
  std::string descricao;
  bool contratoPositivo = false;
};
struct TParcelaNaTela {
  int numero = 0;
  int diasAteVencimento = 0;  // negative: due before today
  bool valorPositivo = false;
};

// Each the warning its "Gravar" shows, empty when the row may be posted.
std::string ValidaPagamentoFrete(const TPagamentoFreteNaTela& p);
std::string ValidaComponentePagamento(const TComponentePagamentoNaTela& c);
std::string ValidaParcela(const TParcelaNaTela& p);

// An insurance row as its "Gravar" sees it.
struct TDadosSeguroNaTela {
  int responsavel = 1;  // 0 "Sem Seguro", 1 emitter, 2 contracting party
  int tipoPessoa = 0;   // 0 "Jurídica", 1 "Física"
  std::string cnpjResponsavel, cpfResponsavel, seguradora, cnpjSeguradora, apolice;
  int averbacoes = 0;
};
// The first failure of the row and the editor that takes the focus for it; no warning: it may be posted.
struct TConferenciaSeguro {
  std::string aviso;
  const char* editor = nullptr;
};
TConferenciaSeguro ConfereSeguro(const TDadosSeguroNaTela& s);
// An endorsement number's check; empty when it may be posted.
std::string ConfereAverbacao(const std::string& numero);

}  // namespace qv::mdfe
