#pragma once
// The settings document of a point-of-sale terminal (TPdv.CONFIGURACOES), which the separate
// point-of-sale program reads: seven sections held in memory, their defaults, the reader (bad input
// leaves defaults, never an error) and the writer of its exact text (no blanks, "/" escaped, every
// character outside printable ASCII as an upper-case \uXXXX), so a document read and written again
// is byte-identical. TPdv is the terminal register's record.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/ClasseBase.h"
#include "platform/data/Currency.h"

namespace qv::vendas {

enum TCodigoPesquisa : std::uint8_t { cpCodigoExterno = 0, cpReferencia = 1 };

struct TConfigPDV {
  std::int64_t Codigo = 0;  // the PDV's key
  bool EditaValorUnitarioVenda = false, CodigoBarrasDireto = false, UtilizaGaveta = false,
       IdentificaFuncionario = false, ImprimeCupomEntrega = false, RequerSenhaCancelamentos = false,
       RequerSenhaClienteLimiteExcedido = false, PermiteVendaEstoqueNegativo = true, CaixaRapido = false,
       ImprimePedido = false, ImprimePedidoDisparo = false, ImprimeNotaPromissoria = false,
       ImprimeSegundaViaSangriaSuprimento = false, ImprimeSegundaViaPromissoria = false, ServidorRemoto = false;
  std::string PathArquivoDisparo, IPServidorDados;
  TCodigoPesquisa TipoCodigoPreferencialPesquisa = cpCodigoExterno;
  int TamanhoCodigoBalanca = 6;
  bool SenhaOperacoesCaixa = false, SenhaDescontos = false, SenhaParaAbrirGaveta = false,
       ExibeCustoConsultaProduto = true, ExibeSaldoConsultaCliente = true, RequerSenhaCancelamentoItem = false,
       EmitePreVenda = true;
};

struct TConfigNFCe {
  std::string EmailFrom, EmailFromName, EmailHost, EmailUsername, EmailPassword, EmailPort;
  bool EmailSetTLS = false, EmailSetSSL = false;
  std::int16_t Ambiente = 0;
  bool ImprimeDANFEConsumidorFinal = true, GeraNFCeAutomaticamente = true;
  std::string CSC, MensagemFimCupom = "Obrigado pela compra!";
  int TipoCertificado = 0;
  std::string SerieCertificado, ArquivoCertificado, SenhaCertificado;
  int VersaoSSL = 0;
  bool SalvarArquivosEnvioResposta = true, SalvarEventos = true, SepararXMLsPorMes = true;
};

struct TConfigImpressora {
  bool Utiliza = false;
  std::string Porta;
  int Velocidade = 0;
  std::string Modelo;
  int LinhasAvanco = 0;
};

struct TConfigBalanca {
  bool Utiliza = false;
  std::string Modelo;
  std::int16_t PortaCOM = 0;
  int Velocidade = 0;
  std::int16_t StopBits = 0;
  bool Paridade = false;
};

struct TConfigTEF {
  bool Utiliza = false;
  std::string Tipo, Loja, IPServidor, Terminal;
  std::int16_t PortaPinPad = 0;
};

struct TConfigRestaurante {
  bool Ativo = false, ComissaoOpcional = false;
  double PercentualComissao = 0;
  bool CouvertOpcional = false;
  int TipoCouvert = 0;
  qv::data::Currency ValorCouvert;
  bool EditaValorGorjeta = false, ImprimeItensMesaDisparo = false, InformaItemMesaViagem = false,
       AgrupaItensNaMesa = false, PermiteDescontoFechamentoParcial = false;
  std::string MensagemDesconto;
};

struct TConfigDelivery {
  bool Utiliza = false, IfoodUtiliza = false;
  std::string IfoodClientID, IfoodClientSecret, IfoodUserName, IfoodPassword, IfoodMerchantId;
  bool UtilizaImpressoraPedidos = false;
  std::string ImpressoraPedidos;
  bool UtilizaImpressoraProducao = false;
  std::string ImpressoraProducao;
};

struct TConfiguracoesPdv {
  TConfigPDV PDV;
  TConfigNFCe NFCe;
  TConfigImpressora Impressora;
  TConfigBalanca Balanca;
  TConfigTEF TEF;
  TConfigRestaurante Restaurante;
  TConfigDelivery Delivery;
};

// The one set of records of the process (the settings editor's).
TConfiguracoesPdv& ConfiguracoesPdv();

// Every field but PDV.Codigo to its default.
void CarregaPadroesPdv();
// The document into the records; what cannot be read keeps its default.
void LeConfiguracoesPdv(std::string_view documento);
// The document text of the records.
std::string DocumentoConfiguracoesPdv();
// The terminal's document (of the logged company) into the records; a failed read raises.
void CarregaConfiguracoesPdv(std::int64_t codigo);
// The records as the terminal's document, with its last change now. A failure raises, so the editor
// can say so and keep the user's values.
void GravaConfiguracoesPdv(std::int64_t codigo);

class TPdv : public qv::core::TClasseBase {
 public:
  TPdv();
  void AntesDeInserir() override;
  void AntesDeAtualizar() override;
};

void RegistraClassesPdv();

}  // namespace qv::vendas
