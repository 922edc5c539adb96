object InstallForm: TInstallForm
  Left = 188
  Top = 139
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Setup'
  ClientHeight = 335
  ClientWidth = 534
  Color = clBtnFace
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  FormStyle = fsStayOnTop
  Icon = 'icon.ico'
  Position = poScreenCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Gauge1: TGauge
    Left = 156
    Top = 246
    Width = 361
    Height = 29
    BackColor = clWhite
    BorderStyle = bsSingle
    Color = clNavy
    Font.Color = clWhite
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ForeColor = clNavy
    Kind = gkHorizontalBar
    MaxValue = 100
    MinValue = 0
    ParentColor = False
    Progress = 0
    ShowText = True
  end
  object SetupImage: TImage
    Left = 22
    Top = 18
    Width = 119
    Height = 259
    Picture = 'side.bmp'
    Stretch = True
  end
  object Panel2: TPanel
    Left = 156
    Top = 16
    Width = 361
    Height = 191
    BevelOuter = bvRaised
    TabOrder = 7
    object Label4: TLabel
      Left = 136
      Top = 10
      Width = 138
      Height = 16
      Caption = '(Program and help file.)'
      Font.Color = clBlack
      Font.Height = -13
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object Label1: TLabel
      Left = 170
      Top = 34
      Width = 113
      Height = 16
      Caption = '(Program file Only.)'
      Font.Color = clBlack
      Font.Height = -13
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
    end
    object Image2: TImage
      Left = 10
      Top = 10
      Width = 37
      Height = 37
      Picture = 'icon.ico'
    end
    object Label2: TLabel
      Left = 36
      Top = 144
      Width = 49
      Height = 35
      AutoSize = False
      Caption = 'Program Group.'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      WordWrap = True
    end
    object Label3: TLabel
      Left = 192
      Top = 104
      Width = 49
      Height = 33
      AutoSize = False
      Caption = 'Space Available'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      WordWrap = True
    end
    object Label5: TLabel
      Left = 36
      Top = 102
      Width = 55
      Height = 33
      AutoSize = False
      Caption = 'Space Required'
      Font.Color = clBlack
      Font.Height = -11
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      WordWrap = True
    end
    object FullRadioButton: TRadioButton
      Left = 54
      Top = 10
      Width = 81
      Height = 17
      Caption = 'Full Install'
      Checked = True
      Font.Color = clBlack
      Font.Height = -13
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      TabOrder = 0
      TabStop = True
      OnClick = FullRadioButtonClick
    end
    object MinRadioButton: TRadioButton
      Left = 54
      Top = 34
      Width = 113
      Height = 17
      Caption = 'Minimum Install'
      Font.Color = clBlack
      Font.Height = -13
      Font.Name = 'MS Sans Serif'
      Font.Style = []
      ParentFont = False
      TabOrder = 1
      OnClick = MinRadioButtonClick
    end
    object RequiredEdit: TEdit
      Left = 127
      Top = 108
      Width = 58
      Height = 21
      Enabled = False
      TabOrder = 2
    end
    object AvailableEdit: TEdit
      Left = 246
      Top = 108
      Width = 102
      Height = 21
      Enabled = False
      TabOrder = 3
    end
  end
  object Panel1: TPanel
    Left = 156
    Top = 212
    Width = 361
    Height = 29
    Alignment = taCenter
    BevelOuter = bvRaised
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 3
  end
  object DirName: TEdit
    Left = 280
    Top = 84
    Width = 227
    Height = 24
    Enabled = False
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    OEMConvert = True
    TabOrder = 0
  end
  object InstallButton: TButton
    Left = 322
    Top = 300
    Width = 89
    Height = 25
    Caption = '&Next >'
    Default = True
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    TabOrder = 1
    OnClick = InstallButtonClick
  end
  object ExitButton: TButton
    Left = 422
    Top = 300
    Width = 89
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ModalResult = 2
    TabOrder = 2
  end
  object DividerPanel: TPanel
    Left = 18
    Top = 290
    Width = 499
    Height = 2
    BevelOuter = bvRaised
    TabOrder = 4
  end
  object GroupsComboBox: TComboBox
    Left = 282
    Top = 168
    Width = 227
    Height = 24
    Style = csDropDown
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    ItemHeight = 16
    Sorted = False
    TabOrder = 5
  end
  object DirButton: TBitBtn
    Left = 176
    Top = 82
    Width = 89
    Height = 25
    Caption = '&Directory'
    Font.Color = clBlack
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    Glyph = 'glyph.bmp'
    NumGlyphs = 2
    TabOrder = 6
    OnClick = DirButtonClick
  end
  object BackButton: TButton
    Left = 222
    Top = 300
    Width = 89
    Height = 25
    Caption = '< &Back'
    ModalResult = 5
    TabOrder = 8
  end
  object DDEClient: TDdeClientConv
    ConnectMode = ddeAutomatic
    DdeService = 'ProgMan'
    DdeTopic = ''
    FormatChars = False
    ServiceApplication = ''
  end
end
